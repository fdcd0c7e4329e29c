import type { Book } from './book';
import { UNTITLED_BOOK } from './book';
import { blankChapter, emptyNotes } from './bookOperations';
import { freshId } from './freshId';

/** The book a writer starts with, and the one that replaces the last deleted book. */
export function newBlankBook(makeId: () => string = freshId): Book {
  const id = makeId();
  const chapter = blankChapter(makeId());
  return {
    notes: emptyNotes(),
    id,
    title: UNTITLED_BOOK,
    chapters: [chapter],
    activeId: chapter.id,
    deletedChapters: [],
    revision: 0,
    otherBooks: [],
  };
}
