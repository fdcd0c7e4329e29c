import { cutAtOrAfter, cutAtOrBefore, cutNear } from '../editor/cutPoints';

// A text area lays out a long text slowly (about a microsecond a character here), so the
// preview holds at most this much of a chapter at a time, laid out in some tens of milliseconds.
export const PREVIEW_WINDOW_LENGTH = 20_000;

/** The part [start, end) of a chapter's text that the preview holds. */
export interface PreviewWindow {
  start: number;
  end: number;
}

/**
 * The window that begins near `from`, no longer than `length`, with both edges at cuts (line
 * starts where lines are near); a text that fits is held whole.
 */
export function windowFrom(text: string, from: number, length = PREVIEW_WINDOW_LENGTH): PreviewWindow {
  if (text.length <= length) return { start: 0, end: text.length };
  const reach = Math.floor(length / 8);
  const latest = text.length - length;
  let start = 0;
  if (from >= latest) start = cutAtOrAfter(text, latest, latest + reach);
  else if (from > 0) start = cutNear(text, from, reach);
  const end = start + length >= text.length ? text.length : cutAtOrBefore(text, start + length, start + length - reach);
  return { start, end };
}

/** The window half a window on from `shown`, towards the chapter's end or its start. */
export function windowMovedOn(text: string, shown: PreviewWindow, forward: boolean, length = PREVIEW_WINDOW_LENGTH): PreviewWindow {
  const half = Math.floor((shown.end - shown.start) / 2);
  return windowFrom(text, forward ? shown.start + half : shown.start - half, length);
}

/** The offset in the whole chapter of an offset in the window. */
export const chapterOffset = (shown: PreviewWindow, local: number) => shown.start + local;

/** The offset in the window of an offset in the whole chapter, or null when it lies outside. */
export function windowOffset(shown: PreviewWindow, offset: number): number | null {
  return offset >= shown.start && offset <= shown.end ? offset - shown.start : null;
}
