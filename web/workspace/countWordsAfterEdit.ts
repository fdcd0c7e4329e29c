import { countWords, isWhiteSpace } from './wordCount';

// Texts compared a stretch at a time: the engine compares strings natively, far faster than a
// loop over their characters.
const STRETCH = 4096;

function commonPrefix(a: string, b: string, most: number): number {
  let at = 0;
  while (at + STRETCH <= most && a.slice(at, at + STRETCH) === b.slice(at, at + STRETCH)) at += STRETCH;
  while (at < most && a.charCodeAt(at) === b.charCodeAt(at)) at += 1;
  return at;
}

function commonSuffix(a: string, b: string, most: number): number {
  let length = 0;
  while (length + STRETCH <= most && a.slice(a.length - length - STRETCH, a.length - length) === b.slice(b.length - length - STRETCH, b.length - length)) {
    length += STRETCH;
  }
  while (length < most && a.charCodeAt(a.length - length - 1) === b.charCodeAt(b.length - length - 1)) length += 1;
  return length;
}

/**
 * The word count of `after`, from the count of `before`: only the stretch that differs is counted
 * again, widened to white space (or the text's ends) on both sides so that no word is cut. Null
 * when most of the text differs, which is counted whole as fast.
 */
export function countWordsAfterEdit(before: string, beforeCount: number, after: string): number | null {
  const shorter = Math.min(before.length, after.length);
  const prefix = commonPrefix(before, after, shorter);
  const suffix = commonSuffix(before, after, shorter - prefix);
  let start = prefix;
  while (start > 0 && !isWhiteSpace(before.charCodeAt(start - 1))) start -= 1;
  let past = 0;
  const suffixStart = before.length - suffix;
  while (suffixStart + past < before.length && !isWhiteSpace(before.charCodeAt(suffixStart + past))) past += 1;
  const beforeEnd = suffixStart + past;
  const afterEnd = after.length - suffix + past;
  if (beforeEnd - start + (afterEnd - start) > after.length) return null;
  return beforeCount - countWords(before.slice(start, beforeEnd)) + countWords(after.slice(start, afterEnd));
}
