// Places where a long text may be cut for showing in pieces: after a line break where one is
// near, else after a space, else anywhere but between the two halves of a surrogate pair.

const CUT_AFTER = ['\n', ' '];

const splitsPair = (text: string, at: number) =>
  at > 0 &&
  at < text.length &&
  (text.charCodeAt(at - 1) & 0xfc00) === 0xd800 &&
  (text.charCodeAt(at) & 0xfc00) === 0xdc00;

// The last or first cut after `mark` in [lowest, highest], or -1; only that span is searched,
// so a text without the mark is not read to its end.
function cutAfterMark(text: string, mark: string, lowest: number, highest: number, last: boolean): number {
  const from = Math.max(lowest - 1, 0);
  const span = text.slice(from, Math.max(highest, from));
  const found = last ? span.lastIndexOf(mark) : span.indexOf(mark);
  return found < 0 ? -1 : from + found + 1;
}

/** The last cut in [lowest, at]; `at` itself, kept off a surrogate pair, when none is there. */
export function cutAtOrBefore(text: string, at: number, lowest: number): number {
  for (const mark of CUT_AFTER) {
    const cut = cutAfterMark(text, mark, lowest, at, true);
    if (cut >= 0) return cut;
  }
  return splitsPair(text, at) ? at - 1 : at;
}

/** The first cut in [at, highest]; `at` itself, kept off a surrogate pair, when none is there. */
export function cutAtOrAfter(text: string, at: number, highest: number): number {
  for (const mark of CUT_AFTER) {
    const cut = cutAfterMark(text, mark, at, highest, false);
    if (cut >= 0) return cut;
  }
  return splitsPair(text, at) ? at + 1 : at;
}

/** The cut nearest before `at`, or else nearest after it, within `reach` either side. */
export function cutNear(text: string, at: number, reach: number): number {
  for (const mark of CUT_AFTER) {
    const before = cutAfterMark(text, mark, at - reach, at, true);
    if (before >= 0) return before;
    const after = cutAfterMark(text, mark, at, at + reach, false);
    if (after >= 0) return after;
  }
  return splitsPair(text, at) ? at - 1 : at;
}
