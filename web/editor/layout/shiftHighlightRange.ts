import type { PassageSelection } from '../types';

/** Moves a highlighted passage of the source text through one edit; null once its text is gone. */
export function shiftHighlightRange(
  oldText: string,
  newText: string,
  highlight: PassageSelection | null,
): PassageSelection | null {
  if (!highlight || oldText === newText) return highlight;
  const shortest = Math.min(oldText.length, newText.length);
  let prefix = 0;
  while (prefix < shortest && oldText.charCodeAt(prefix) === newText.charCodeAt(prefix)) prefix += 1;
  let oldEnd = oldText.length;
  let newEnd = newText.length;
  while (oldEnd > prefix && newEnd > prefix && oldText.charCodeAt(oldEnd - 1) === newText.charCodeAt(newEnd - 1)) {
    oldEnd -= 1;
    newEnd -= 1;
  }
  const delta = newEnd - oldEnd;
  const { from, to } = highlight;
  const newFrom = from >= oldEnd ? from + delta : from > prefix ? prefix : from;
  const newTo = to <= prefix ? to : to >= oldEnd ? to + delta : newEnd;
  return newFrom < newTo ? { from: newFrom, to: newTo, text: newText.slice(newFrom, newTo) } : null;
}
