import type { PassageSelection } from '../types';

/** One edit of a text: the stretch from `from` to `oldEnd` became the stretch from `from` to `newEnd`. */
export interface TextEdit {
  from: number;
  oldEnd: number;
  newEnd: number;
}

// Texts are compared a stretch at a time first: the engine compares strings natively, far faster
// than a loop over their characters, which matters for a chapter of megabytes.
const STRETCH = 4096;

/** The edit between two texts: what lies between their common beginning and their common end. */
export function editBetween(oldText: string, newText: string): TextEdit {
  const shortest = Math.min(oldText.length, newText.length);
  let from = 0;
  while (from + STRETCH <= shortest && oldText.slice(from, from + STRETCH) === newText.slice(from, from + STRETCH)) from += STRETCH;
  while (from < shortest && oldText.charCodeAt(from) === newText.charCodeAt(from)) from += 1;
  let oldEnd = oldText.length;
  let newEnd = newText.length;
  while (newEnd - STRETCH >= from && oldEnd - STRETCH >= from && oldText.slice(oldEnd - STRETCH, oldEnd) === newText.slice(newEnd - STRETCH, newEnd)) {
    oldEnd -= STRETCH;
    newEnd -= STRETCH;
  }
  while (oldEnd > from && newEnd > from && oldText.charCodeAt(oldEnd - 1) === newText.charCodeAt(newEnd - 1)) {
    oldEnd -= 1;
    newEnd -= 1;
  }
  return { from, oldEnd, newEnd };
}

/** Moves a highlighted passage through one edit; null once its text is gone. `slice` reads the new text. */
export function shiftThroughEdit(
  edit: TextEdit,
  highlight: PassageSelection | null,
  slice: (from: number, to: number) => string,
): PassageSelection | null {
  if (!highlight) return highlight;
  const { from: prefix, oldEnd, newEnd } = edit;
  const delta = newEnd - oldEnd;
  const { from, to } = highlight;
  const newFrom = from >= oldEnd ? from + delta : from > prefix ? prefix : from;
  const newTo = to <= prefix ? to : to >= oldEnd ? to + delta : newEnd;
  return newFrom < newTo ? { from: newFrom, to: newTo, text: slice(newFrom, newTo) } : null;
}

/** Moves a highlighted passage of the source text through one edit; null once its text is gone. */
export function shiftHighlightRange(
  oldText: string,
  newText: string,
  highlight: PassageSelection | null,
): PassageSelection | null {
  if (!highlight || oldText === newText) return highlight;
  return shiftThroughEdit(editBetween(oldText, newText), highlight, (from, to) => newText.slice(from, to));
}
