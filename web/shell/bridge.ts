// The page's side of the command bridge. The shell injects `__tessalineBridge` before any
// page script runs; it alone knows the per-run invoke key.

export type Unlisten = () => void;

export interface ShellEvent<T> {
  event: string;
  payload: T;
}

interface InjectedBridge {
  invoke(cmd: string, argsText: string): Promise<unknown>;
  subscribe(event: string, handler: (payload: unknown) => void): Promise<Unlisten>;
}

declare global {
  interface Window {
    __tessalineBridge?: InjectedBridge;
  }
}

function injected(): InjectedBridge {
  const bridge = window.__tessalineBridge;
  if (!bridge) throw new Error('The command bridge is not available.');
  return bridge;
}

// A manuscript of ten mebibytes travels as a JSON array of integers: the digits are written
// straight into a byte buffer and decoded once, far cheaper than joining ten million strings.
export function bytesToJsonArray(bytes: Uint8Array): string {
  const out = new Uint8Array(bytes.length * 4 + 2);
  let at = 0;
  out[at++] = 0x5b; // [
  for (let i = 0; i < bytes.length; i += 1) {
    const value = bytes[i];
    if (i > 0) out[at++] = 0x2c; // ,
    if (value >= 100) out[at++] = 0x30 + ((value / 100) | 0);
    if (value >= 10) out[at++] = 0x30 + (((value / 10) | 0) % 10);
    out[at++] = 0x30 + (value % 10);
  }
  out[at++] = 0x5d; // ]
  return new TextDecoder().decode(out.subarray(0, at));
}

// A lone UTF-16 surrogate has no UTF-8 form, so the core refuses any text that holds one
// and nothing could be saved: each becomes U+FFFD before it leaves the page.
const SURROGATE = /[\uD800-\uDFFF]/;
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

export function wellFormed(text: string): string {
  return SURROGATE.test(text) ? text.replace(LONE_SURROGATE, '\uFFFD') : text;
}

// For JSON.stringify: every string value, and the keys of every object, made well-formed.
function wellFormedValue(_key: string, value: unknown): unknown {
  if (typeof value === 'string') return wellFormed(value);
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return value;
  const keys = Object.keys(value);
  if (keys.every((key) => wellFormed(key) === key)) return value;
  return Object.fromEntries(Object.entries(value).map(([key, inner]) => [wellFormed(key), inner]));
}

// JSON.stringify writes a lone surrogate, and only that, as an escape from \ud800 to \udfff;
// a plain search finds one far faster than a pattern over megabytes.
function hasSurrogateEscape(json: string): boolean {
  for (let at = json.indexOf('\\ud'); at >= 0; at = json.indexOf('\\ud', at + 1)) {
    if ('89abcdef'.includes(json.charAt(at + 3))) return true;
  }
  return false;
}

// A text without one needs no second pass.
function stringifyWellFormed(value: unknown): string {
  const text = JSON.stringify(value);
  return hasSurrogateEscape(text) ? JSON.stringify(value, wellFormedValue) : text;
}

// The web view hands a one-byte string to the core several times as fast as a two-byte one, and
// one character beyond Latin-1 makes a whole request two-byte: every character beyond ASCII goes
// as a JSON escape (they stand only inside strings), and the text is decoded afresh so that it is
// kept one byte a character. Byte arrays are written in ASCII already.
const BEYOND_ASCII = /[^\x00-\x7f]/;
const EACH_BEYOND_ASCII = /[^\x00-\x7f]/g;

function asciiJson(json: string): string {
  if (!BEYOND_ASCII.test(json)) return json;
  const escaped = json.replace(EACH_BEYOND_ASCII, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
  return new TextDecoder().decode(new TextEncoder().encode(escaped));
}

export function serialiseArgs(args: Record<string, unknown>): string {
  const parts: string[] = [];
  for (const [key, value] of Object.entries(args)) {
    if (value === undefined) continue;
    const name = asciiJson(JSON.stringify(wellFormed(key)));
    parts.push(`${name}:${value instanceof Uint8Array ? bytesToJsonArray(value) : asciiJson(stringifyWellFormed(value))}`);
  }
  return `{${parts.join(',')}}`;
}

/** Runs a core command; rejects with the core's error text unchanged. */
export function invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  try {
    return injected().invoke(cmd, serialiseArgs(args)) as Promise<T>;
  } catch (error) {
    return Promise.reject(error instanceof Error ? error.message : String(error));
  }
}

/** Listens to an event from the core, from any source. */
export async function listen<T>(event: string, handler: (event: ShellEvent<T>) => void): Promise<Unlisten> {
  return injected().subscribe(event, (payload) => handler({ event, payload: payload as T }));
}

export interface CloseRequestedEvent {
  preventDefault(): void;
  isPreventDefault(): boolean;
}

const CLOSE_REQUESTED = 'shell://close-requested';

/**
 * Subscribes to the window's close requests. A request the handler does not prevent
 * lets the shell destroy the window.
 */
export async function onCloseRequested(
  handler: (event: CloseRequestedEvent) => void | Promise<void>,
): Promise<Unlisten> {
  return listen<{ id: number }>(CLOSE_REQUESTED, async ({ payload }) => {
    let prevented = false;
    const event: CloseRequestedEvent = {
      preventDefault: () => {
        prevented = true;
      },
      isPreventDefault: () => prevented,
    };
    try {
      await handler(event);
    } finally {
      await invoke('shell:window|answer_close_request', { id: payload.id, prevented }).catch(() => undefined);
    }
  });
}
