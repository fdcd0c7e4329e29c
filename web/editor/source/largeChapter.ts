/**
 * From this length on, a chapter opens in the source editor with only a window of its Markdown in
 * the text area. The web view lays text out at about 1.3 microseconds a character, formatted or
 * plain alike, and the page stands still meanwhile: a long novel as one chapter (about 1,200,000
 * characters) still opens in the rich editor in about three seconds, as writers expect of such a
 * book; past this length the wait would grow beyond what a writer sits through.
 */
export const LARGE_CHAPTER = 2_000_000;

export function isLargeChapter(markdown: string): boolean {
  return markdown.length >= LARGE_CHAPTER;
}
