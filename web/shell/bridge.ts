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

// Byte arrays travel as JSON arrays of integers; joining is far cheaper than
// JSON.stringify over a ten-million-element Array.
export function serialiseArgs(args: Record<string, unknown>): string {
  const parts: string[] = [];
  for (const [key, value] of Object.entries(args)) {
    if (value === undefined) continue;
    const text = value instanceof Uint8Array ? `[${value.join(',')}]` : JSON.stringify(value);
    parts.push(`${JSON.stringify(key)}:${text}`);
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
