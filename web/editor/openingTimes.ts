/**
 * Keeps the newest duration of a step of opening a chapter, from `start` until now, in the page's
 * performance timeline, where the benchmarks read it.
 */
export function recordDuration(name: string, start: number): void {
  performance.clearMeasures(name);
  performance.measure(name, { start, end: performance.now() });
}
