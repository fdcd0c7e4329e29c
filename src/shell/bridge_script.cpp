/*
 * Builds the two scripts the shell injects into pages. bridge_script fills a fixed template by
 * replacing markers with the invoke key, the message handler name, the body-request address and
 * the key header. The resulting page object sends each request as JSON text through the message
 * handler, or as a POST body when its arguments set asBody, and a promise queue keeps requests in
 * the page's order. link_opener_script takes clicks on links meant for a new window and passes
 * web, mail and phone links to the shell's open_url command.
 */
#include "shell/bridge_script.h"

namespace tessaline::shell {

std::string bridge_script(std::string_view invoke_key, std::string_view body_request_url) {
  // In the template, requestBytes writes the head into the room before start and a '}' at end. It
  // falls back to joining strings when the room is too small or end is the last byte. invoke sends
  // directly only when nothing is queued; otherwise it chains onto queue, which resets to null
  // only if no newer request replaced it. A reply whose first character is '1' (code 49) resolves
  // with the parsed rest, and any other reply throws it.
  std::string script = R"JS((() => {
  const key = "@KEY@";
  const bodyUrl = "@BODY_URL@";
  const post = (text) => window.webkit.messageHandlers.@HANDLER@.postMessage(text);
  const handlers = new Map();
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  // Arguments of megabytes may come as ASCII bytes with room left before them, from `start` to
  // `end`: the envelope is written around them in place, so no text of megabytes is joined and
  // copied again on its way out.
  const requestBytes = (head, { bytes, start, end }) => {
    const headBytes = encoder.encode(head);
    const begin = start - headBytes.length;
    if (begin < 0 || end >= bytes.length) return encoder.encode(head + decoder.decode(bytes.subarray(start, end)) + '}');
    bytes.set(headBytes, begin);
    bytes[end] = 0x7d;
    return bytes.subarray(begin, end + 1);
  };
  // Arguments that carry a file's bytes go as the body of a POST on the page's own scheme, which
  // the web view hands over as bytes; a message is turned into a string in each process.
  const postBody = (body) =>
    fetch(bodyUrl, { method: 'POST', body, headers: { '@KEY_HEADER@': key } })
      .then((response) => response.text())
      .catch((error) => '0' + JSON.stringify(String((error && error.message) || error)));
  // While a request sent as a body is unanswered, the requests after it wait their turn, so the
  // core still receives every request in the order the page made it.
  let queue = null;
  const send = (head, args, asBody) => {
    if (args instanceof Object && args.bytes instanceof Uint8Array) {
      const bytes = requestBytes(head, args);
      return asBody ? postBody(bytes) : post(decoder.decode(bytes));
    }
    return post(head + (args || '{}') + '}');
  };
  const invoke = (cmd, args) => {
    const head = '{"cmd":' + JSON.stringify(String(cmd)) + ',"key":"' + key + '","args":';
    const asBody = args instanceof Object && args.asBody === true;
    let reply;
    if (!queue && !asBody) {
      reply = send(head, args, false);
    } else {
      let answer;
      const sent = (queue || Promise.resolve()).then(() => {
        answer = send(head, args, asBody);
        return asBody ? answer : undefined;
      });
      const turn = sent.then(() => {}, () => {});
      queue = turn;
      turn.then(() => {
        if (queue === turn) queue = null;
      });
      reply = sent.then(() => answer);
    }
    return reply.then((text) => {
      const value = JSON.parse(text.slice(1));
      if (text.charCodeAt(0) === 49) return value;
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
    // Only the first occurrence of each marker is replaced, and each appears once in the template.
    // If a marker were missing, find would return npos and replace would throw std::out_of_range.
    script.replace(script.find(marker), marker.size(), value);
  };
  // The values go inside quoted JavaScript strings without escaping, so they must contain no quote
  // or backslash.
  replace("@KEY@", invoke_key);
  replace("@HANDLER@", kMessageHandler);
  replace("@BODY_URL@", body_request_url);
  replace("@KEY_HEADER@", kInvokeKeyHeader);
  return script;
}

// Takes only left clicks the page has not already handled, with neither Meta nor Alt held, on an
// anchor that has target _blank or is clicked with Ctrl or Shift. The href must parse as a URL
// with an http, https, mailto or tel scheme. Only then is navigation cancelled and the href sent
// to open_url, ignoring any failure of that command.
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
