// Counts stored Markdown as it stands: markup set apart by spaces ("#", "-") counts as a
// word, markup attached to a word adds none. JavaScript's white space is exactly the
// page's white space, so trim and \s need no widening.
export function countWords(text: string): number {
  const trimmed = text.trim();
  return trimmed === '' ? 0 : trimmed.split(/\s+/).length;
}

export function formatCount(count: number): string {
  return count.toLocaleString();
}
