#include "shell/bridge_script.h"

namespace tessaline::shell {

std::string bridge_script(std::string_view invoke_key) {
  std::string script = R"JS((() => {
  const key = "@KEY@";
  const post = (text) => window.webkit.messageHandlers.@HANDLER@.postMessage(text);
  const handlers = new Map();
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  // Arguments of megabytes may come as ASCII bytes with room left before them, from `start` to
  // `end`: the envelope is written around them and the request decoded once, so no string of
  // megabytes is joined and copied again on its way out.
  const requestFromBytes = (head, { bytes, start, end }) => {
    const headBytes = encoder.encode(head);
    const begin = start - headBytes.length;
    if (begin < 0 || end >= bytes.length) return head + decoder.decode(bytes.subarray(start, end)) + '}';
    bytes.set(headBytes, begin);
    bytes[end] = 0x7d;
    return decoder.decode(bytes.subarray(begin, end + 1));
  };
  const invoke = (cmd, args) => {
    const head = '{"cmd":' + JSON.stringify(String(cmd)) + ',"key":"' + key + '","args":';
    const request = args instanceof Object && args.bytes instanceof Uint8Array ? requestFromBytes(head, args) : head + (args || '{}') + '}';
    return post(request).then((reply) => {
      const value = JSON.parse(reply.slice(1));
      if (reply.charCodeAt(0) === 49) return value;
      throw value;
    });
  };
  // The handler is in place before the shell hears of the subscription: an event the shell
  // has kept for the first listener may follow the answer at once.
  const subscribe = async (event, handler) => {
    let set = handlers.get(event);
    const first = !set;
    if (first) {
      set = new Set();
      handlers.set(event, set);
    }
    set.add(handler);
    if (first) {
      try {
        await invoke('shell:event|listen', JSON.stringify({ event }));
      } catch (error) {
        set.delete(handler);
        if (set.size === 0 && handlers.get(event) === set) handlers.delete(event);
        throw error;
      }
    }
    return () => {
      const current = handlers.get(event);
      if (!current || !current.delete(handler) || current.size > 0) return;
      handlers.delete(event);
      invoke('shell:event|unlisten', JSON.stringify({ event })).catch(() => {});
    };
  };
  const deliver = (event, payloadText) => {
    const set = handlers.get(event);
    if (!set) return;
    const payload = JSON.parse(payloadText);
    for (const handler of [...set]) {
      try { handler(payload); } catch (error) { console.error(error); }
    }
  };
  Object.defineProperty(window, '__tessalineBridge', {
    value: Object.freeze({ invoke, subscribe, deliver }),
    writable: false,
    configurable: false,
  });
})();
)JS";
  auto replace = [&script](std::string_view marker, std::string_view value) {
    script.replace(script.find(marker), marker.size(), value);
  };
  replace("@KEY@", invoke_key);
  replace("@HANDLER@", kMessageHandler);
  return script;
}

std::string link_opener_script() {
  return R"JS((() => {
  const schemes = new Set(['http:', 'https:', 'mailto:', 'tel:']);
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const start = event.target instanceof Element ? event.target : null;
    const anchor = start && start.closest('a');
    if (!anchor || !anchor.href) return;
    if (anchor.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try { url = new URL(anchor.href); } catch { return; }
    if (!schemes.has(url.protocol)) return;
    event.preventDefault();
    window.__tessalineBridge.invoke('shell:opener|open_url', JSON.stringify({ url: anchor.href })).catch(() => {});
  });
})();
)JS";
}

}  // namespace tessaline::shell
