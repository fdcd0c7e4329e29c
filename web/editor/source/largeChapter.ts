/**
 * From this length on, a chapter opens in the source editor with only a window of its Markdown in
 * the text area. The web view lays text out at about a microsecond and a half a character,
 * formatted or plain alike, and blocks the page meanwhile: the longest novels as one chapter
 * (about 1,200,000 characters) still open in the rich editor in a few seconds, while a chapter
 * past this length would stand the page still for longer than a writer waits.
 */
export const LARGE_CHAPTER = 2_000_000;

export function isLargeChapter(markdown: string): boolean {
  return markdown.length >= LARGE_CHAPTER;
}
