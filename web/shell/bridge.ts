// The page's side of the command bridge. The shell injects `__tessalineBridge` before any
// page script runs; it alone knows the per-run invoke key.

export type Unlisten = () => void;

export interface ShellEvent<T> {
  event: string;
  payload: T;
}

interface InjectedBridge {
  invoke(cmd: string, args: string | ArgsBytes): Promise<unknown>;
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

// A manuscript of ten mebibytes travels as a JSON array of integers. Each byte's text after its
// comma is kept packed in one little-endian word, so a byte costs one store, not one a digit.
const BYTE_TEXTS = new Uint32Array(256);
const BYTE_TEXT_LENGTHS = new Uint8Array(256);
for (let value = 0; value < 256; value += 1) {
  const text = `,${value}`;
  for (let k = 0; k < text.length; k += 1) BYTE_TEXTS[value] |= text.charCodeAt(k) << (8 * k);
  BYTE_TEXT_LENGTHS[value] = text.length;
}
// A packed store writes four bytes, whatever the text's length.
const STORE_SLACK = 4;

function bytesTextLength(bytes: Uint8Array): number {
  return bytes.length * 4 + 2;
}

// Writes `[…]` at `at` and returns where it ends; needs STORE_SLACK bytes beyond the text.
function writeBytesText(bytes: Uint8Array, out: Uint8Array, at: number): number {
  const view = new DataView(out.buffer, out.byteOffset, out.byteLength);
  const start = at;
  for (let i = 0; i < bytes.length; i += 1) {
    const value = bytes[i];
    view.setUint32(at, BYTE_TEXTS[value], true);
    at += BYTE_TEXT_LENGTHS[value];
  }
  out[start] = 0x5b; // [ over the first comma
  if (bytes.length === 0) at += 1;
  out[at] = 0x5d; // ]
  return at + 1;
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
// as a JSON escape (they stand only inside strings). The whole argument text is written as ASCII
// bytes into one buffer and decoded once, so that it is one flat one-byte string: each copy of
// megabytes that is not made is memory the page need not fault in.
const EACH_BEYOND_ASCII = /[^\x00-\x7f]/g;
const HEX = '0123456789abcdef';

function asciiLength(json: string): number {
  return json.length + 5 * (json.match(EACH_BEYOND_ASCII)?.length ?? 0);
}

function writeAscii(json: string, out: Uint8Array, at: number): number {
  for (let i = 0; i < json.length; i += 1) {
    const code = json.charCodeAt(i);
    if (code < 0x80) {
      out[at++] = code;
      continue;
    }
    out[at++] = 0x5c; // \
    out[at++] = 0x75; // u
    for (let shift = 12; shift >= 0; shift -= 4) out[at++] = HEX.charCodeAt((code >> shift) & 0xf);
  }
  return at;
}

type ArgText = string | Uint8Array;

const textLength = (text: ArgText) => (typeof text === 'string' ? asciiLength(text) : bytesTextLength(text));
const writeText = (text: ArgText, out: Uint8Array, at: number) =>
  typeof text === 'string' ? writeAscii(text, out, at) : writeBytesText(text, out, at);

/** The argument text as ASCII bytes from `start` to `end`, with `headroom` bytes free before it
 * and one after it, where the bridge writes its envelope. `asBody` when an argument is a file's
 * bytes: the bridge then sends the request as bytes, not as a message. */
export interface ArgsBytes {
  bytes: Uint8Array;
  start: number;
  end: number;
  asBody: boolean;
}

// Room for the envelope the bridge writes around the arguments: the command's name and key.
const ENVELOPE_ROOM = 256;

export function argsBytes(args: Record<string, unknown>, headroom = 0): ArgsBytes {
  const texts: ArgText[] = [];
  let asBody = false;
  for (const [key, value] of Object.entries(args)) {
    if (value === undefined) continue;
    asBody ||= value instanceof Uint8Array;
    texts.push(JSON.stringify(wellFormed(key)), value instanceof Uint8Array ? value : stringifyWellFormed(value));
  }
  // { and }, a colon after each key, a comma between members.
  let length = 2 + Math.max(0, texts.length - 1);
  for (const text of texts) length += textLength(text);
  const bytes = new Uint8Array(headroom + length + STORE_SLACK);
  let at = headroom;
  bytes[at++] = 0x7b; // {
  texts.forEach((text, index) => {
    if (index > 0) bytes[at++] = index % 2 === 1 ? 0x3a : 0x2c; // : after a key, , before the next
    at = writeText(text, bytes, at);
  });
  bytes[at++] = 0x7d; // }
  return { bytes, start: headroom, end: at, asBody };
}

/** Runs a core command; rejects with the core's error text unchanged. */
export function invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  try {
    return injected().invoke(cmd, argsBytes(args, ENVELOPE_ROOM)) as Promise<T>;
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
