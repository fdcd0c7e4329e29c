import type { Chapter } from './book';
import { countWords } from './wordCount';

// While the writer types, one chapter's text changes and every other stays as it was: each text is
// counted once, and its count kept for as long as a chapter of the book holds that text.
export function chapterWordCounter(): (chapters: readonly Pick<Chapter, 'content'>[]) => number[] {
  let known = new Map<string, number>();
  return (chapters) => {
    const kept = new Map<string, number>();
    const counts = chapters.map(({ content }) => {
      const count = kept.get(content) ?? known.get(content) ?? countWords(content);
      kept.set(content, count);
      return count;
    });
    known = kept;
    return counts;
  };
}
