import type { Chapter } from './book';
import { countWordsAfterEdit } from './countWordsAfterEdit';
import { countWords } from './wordCount';

type Contents = readonly Pick<Chapter, 'content'>[];

// Below this length a text is counted whole in well under a millisecond.
const LONG_TEXT = 100_000;

// A long text is most likely the last one of a length near its own, edited: only what differs is counted.
function countLong(content: string, known: ReadonlyMap<string, number>): number {
  let nearest: [string, number] | null = null;
  for (const entry of known) {
    const gap = Math.abs(entry[0].length - content.length);
    if (entry[0].length >= LONG_TEXT && (!nearest || gap < Math.abs(nearest[0].length - content.length))) nearest = entry;
  }
  return (nearest && countWordsAfterEdit(nearest[0], nearest[1], content)) ?? countWords(content);
}

// While the writer types, one chapter's text changes and every other stays as it was: each text is
// counted once, and its count kept for as long as a chapter of the book holds that text. A book
// about to be shown can be counted ahead, while the page waits for the core to store it.
export function chapterWordCounter() {
  let known = new Map<string, number>();
  let ahead = new Map<string, number>();
  const count = (chapters: Contents): number[] => {
    const kept = new Map<string, number>();
    let tookAhead = false;
    const counts = chapters.map(({ content }) => {
      let count = kept.get(content) ?? known.get(content);
      if (count === undefined && ahead.has(content)) {
        count = ahead.get(content);
        tookAhead = true;
      }
      count ??= content.length >= LONG_TEXT ? countLong(content, known) : countWords(content);
      kept.set(content, count);
      return count;
    });
    known = kept;
    // Once shown, the book's counts are known ones.
    if (tookAhead) ahead = new Map();
    return counts;
  };
  const countAhead = (chapters: Contents) => {
    ahead = new Map(chapters.map(({ content }) => [content, countWords(content)]));
  };
  return { count, countAhead };
}
