// JavaScript's \s is exactly the white space of the word rule: ASCII white space, the no-break
// space, the Unicode space separators, the line and paragraph separators and U+FEFF.
function words(text: string): string[] {
  return text.split(/\s+/).filter((word) => word !== '');
}

/** True when `b` has exactly the words of `a`, in order, and `a` has at least one. */
export function sameWords(a: string, b: string): boolean {
  const first = words(a);
  const second = words(b);
  return first.length > 0 && first.length === second.length && first.every((word, i) => word === second[i]);
}
