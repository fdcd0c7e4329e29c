// Counts stored Markdown as it stands: markup set apart by spaces ("#", "-") counts as a
// word, markup attached to a word adds none. The count is the number of runs between white
// space, which equals splitting the trimmed text, without building the pieces: the whole
// book is counted on every render.

// The page's white space, which is also JavaScript's \s.
export function isWhiteSpace(code: number): boolean {
  if (code <= 0x20) return code === 0x20 || (code >= 0x09 && code <= 0x0d);
  if (code < 0xa0) return false;
  return (
    code === 0xa0 ||
    code === 0x1680 ||
    (code >= 0x2000 && code <= 0x200a) ||
    code === 0x2028 ||
    code === 0x2029 ||
    code === 0x202f ||
    code === 0x205f ||
    code === 0x3000 ||
    code === 0xfeff
  );
}

export function countWords(text: string): number {
  let count = 0;
  let inWord = false;
  for (let i = 0; i < text.length; i++) {
    const space = isWhiteSpace(text.charCodeAt(i));
    if (!space && !inWord) count++;
    inWord = !space;
  }
  return count;
}

export function formatCount(count: number): string {
  return count.toLocaleString();
}
