import type { PassageSelection } from '../types';

/** The text area's selected passage; null when there is no text area or the selection is blank. */
export function textareaSelection(area: HTMLTextAreaElement | null): PassageSelection | null {
  if (!area) return null;
  const { selectionStart: from, selectionEnd: to, value } = area;
  const text = value.slice(from, to);
  return text.trim() === '' ? null : { from, to, text };
}
