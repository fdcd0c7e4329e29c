import { cutAtOrAfter, cutAtOrBefore } from '../cutPoints';

/**
 * The stretch of a long chapter that the source editor's text area holds: from `start` to `end`
 * in UTF-16 units of the whole Markdown. The rest stays outside the page's layout, which takes
 * time growing with every character shown.
 */
export interface SourceWindow {
  start: number;
  end: number;
}

/** How much of a long chapter the text area holds: a few screens of text, laid out in well under a frame's worth of a second. */
export const WINDOW_LENGTH = 16_000;
/** How far the window moves at a time, as the writer reaches its edge. */
export const WINDOW_STEP = 4_000;
/** How far from a cut the nearest line end (or space) is looked for. */
const CUT_REACH = 2_000;

/**
 * A cut at or before `index` but not before `floor`: just after a line end where there is one,
 * else just after a space, else at `index` itself (never inside a surrogate pair). A cut just
 * after a line end leaves the lines on both sides wrapped as they were.
 */
export function cutBefore(text: string, index: number, floor = Math.max(0, index - CUT_REACH)): number {
  if (index <= 0 || index >= text.length) return Math.max(0, Math.min(index, text.length));
  return cutAtOrBefore(text, index, floor);
}

/** A cut at or after `index` but not after `ceiling`, by the same rule as `cutBefore`. */
export function cutAfter(text: string, index: number, ceiling = index + CUT_REACH): number {
  if (index <= 0 || index >= text.length) return Math.max(0, Math.min(index, text.length));
  return cutAtOrAfter(text, index, ceiling);
}

/** The window of about `WINDOW_LENGTH` units that holds the stretch from `from` to `to`, centred on it where the text allows. */
export function windowAround(text: string, from: number, to: number): SourceWindow {
  const spare = Math.max(0, WINDOW_LENGTH - (to - from));
  const start = Math.max(0, Math.min(from - Math.floor(spare / 2), text.length - WINDOW_LENGTH));
  const end = Math.min(text.length, Math.max(to, start + WINDOW_LENGTH));
  return { start: cutBefore(text, Math.min(start, from)), end: cutAfter(text, Math.max(end, to)) };
}

/**
 * The window moved by `by` units (back when negative), about `WINDOW_LENGTH` long; with `keep`, no
 * further than keeps that stretch in it, so the writer's selection stays where it was.
 */
export function windowMoved(text: string, window: SourceWindow, by: number, keep: SourceWindow | null = null): SourceWindow {
  const keepStart = keep?.start ?? Infinity;
  const keepEnd = keep?.end ?? -Infinity;
  if (by >= 0) {
    const start = cutBefore(text, Math.max(0, Math.min(window.start + by, keepStart)));
    return { start, end: cutAfter(text, Math.min(text.length, Math.max(start + WINDOW_LENGTH, keepEnd))) };
  }
  const end = cutAfter(text, Math.min(text.length, Math.max(window.end + by, keepEnd)));
  return { start: cutBefore(text, Math.max(0, Math.min(end - WINDOW_LENGTH, keepStart))), end };
}
