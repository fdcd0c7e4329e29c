// Places where a long text may be cut for showing in pieces: after a line break where one is
// near, else after a space, else anywhere but between the two halves of a surrogate pair.

const CUT_AFTER = ['\n', ' '];

const splitsPair = (text: string, at: number) =>
  at > 0 &&
  at < text.length &&
  (text.charCodeAt(at - 1) & 0xfc00) === 0xd800 &&
  (text.charCodeAt(at) & 0xfc00) === 0xdc00;

/** The last cut in [lowest, at]; `at` itself, kept off a surrogate pair, when none is there. */
export function cutAtOrBefore(text: string, at: number, lowest: number): number {
  for (const mark of CUT_AFTER) {
    const cut = text.lastIndexOf(mark, at - 1) + 1;
    if (cut > 0 && cut >= lowest && cut <= at) return cut;
  }
  return splitsPair(text, at) ? at - 1 : at;
}

/** The first cut in [at, highest]; `at` itself, kept off a surrogate pair, when none is there. */
export function cutAtOrAfter(text: string, at: number, highest: number): number {
  for (const mark of CUT_AFTER) {
    const found = text.indexOf(mark, Math.max(at - 1, 0));
    if (found >= 0 && found + 1 <= highest) return found + 1;
  }
  return splitsPair(text, at) ? at + 1 : at;
}

/** The cut nearest before `at`, or else nearest after it, within `reach` either side. */
export function cutNear(text: string, at: number, reach: number): number {
  for (const mark of CUT_AFTER) {
    const before = text.lastIndexOf(mark, at - 1) + 1;
    if (before > 0 && before >= at - reach && before <= at) return before;
    const after = text.indexOf(mark, at) + 1;
    if (after > 0 && after <= at + reach) return after;
  }
  return splitsPair(text, at) ? at - 1 : at;
}
