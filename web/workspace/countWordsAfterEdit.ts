import { editBetween } from '../editor/layout/shiftHighlightRange';
import { countWords, isWhiteSpace } from './wordCount';

/**
 * The word count of `after`, from the count of `before`: only the stretch that differs is counted
 * again, widened to white space (or the text's ends) on both sides so that no word is cut. Null
 * when most of the text differs, which is counted whole as fast.
 */
export function countWordsAfterEdit(before: string, beforeCount: number, after: string): number | null {
  const { from, oldEnd, newEnd } = editBetween(before, after);
  let start = from;
  while (start > 0 && !isWhiteSpace(before.charCodeAt(start - 1))) start -= 1;
  let past = 0;
  while (oldEnd + past < before.length && !isWhiteSpace(before.charCodeAt(oldEnd + past))) past += 1;
  const beforeEnd = oldEnd + past;
  const afterEnd = newEnd + past;
  if (beforeEnd - start + (afterEnd - start) > after.length) return null;
  return beforeCount - countWords(before.slice(start, beforeEnd)) + countWords(after.slice(start, afterEnd));
}
