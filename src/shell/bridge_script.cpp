#include "shell/bridge_script.h"

namespace tessaline::shell {

std::string bridge_script(std::string_view invoke_key) {
  std::string script = R"JS((() => {
  const key = "@KEY@";
  const post = (text) => window.webkit.messageHandlers.@HANDLER@.postMessage(text);
  const handlers = new Map();
  const invoke = (cmd, argsText) => {
    const request = '{"cmd":' + JSON.stringify(String(cmd)) + ',"key":"' + key + '","args":' + (argsText || '{}') + '}';
    return post(request).then((reply) => {
      const value = JSON.parse(reply.slice(1));
      if (reply.charCodeAt(0) === 49) return value;
      throw value;
    });
  };
  const subscribe = async (event, handler) => {
    let set = handlers.get(event);
    if (!set) {
      set = new Set();
      handlers.set(event, set);
      await invoke('shell:event|listen', JSON.stringify({ event }));
    }
    set.add(handler);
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
