import { vi } from 'vitest';

/** Fake timers that also fake animation frames, one every 16 ms: checks wait for a frame. */
export function useFakeTimersWithFrames(): void {
  vi.useFakeTimers({
    toFake: [
      'setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'setImmediate', 'clearImmediate', 'Date',
      'requestAnimationFrame', 'cancelAnimationFrame',
    ],
  });
}
