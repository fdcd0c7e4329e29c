import type { PassageSelection } from '../types';

/**
 * The text area's selected passage, in offsets of the chapter whose text from `start` on it
 * holds; null when there is no text area or the selection is blank.
 */
export function textareaSelection(area: HTMLTextAreaElement | null, start = 0): PassageSelection | null {
  if (!area) return null;
  const { selectionStart, selectionEnd, value } = area;
  const text = value.slice(selectionStart, selectionEnd);
  return text.trim() === '' ? null : { from: start + selectionStart, to: start + selectionEnd, text };
}
