// The pure transforms behind the workspace's book operations. Each takes the current
// library and answers a new one, or fails with a sentence for the writer; none changes
// its input. Whichever book ends up current carries the library's revision, so the
// core's revision check accepts the save that follows.

import type { Book, BookNotes, Chapter, DeletedChapter, Manuscript, NewBookRequest } from './book';
import { UNTITLED_BOOK } from './book';
import { placeRestoredChapter } from './restorePlacement';

export {
  isChapterTitle,
  joinChapterTitle,
  numberChapters,
  renumberChapters,
  type ChapterLabel,
} from './chapterNumbering';

export type BookOutcome = { ok: true; book: Book } | { ok: false; error: string };

export const bookFailures = {
  noChapters: 'A book needs at least one chapter.',
  idInUse: 'This book identifier is already in use.',
  bookNotFound: 'That book could not be found. Your current book is still open.',
  chapterNotFound: 'That chapter could not be found.',
  chapterNotRestored: 'That chapter could not be restored.',
} as const;

const fail = (error: string): BookOutcome => ({ ok: false, error });
const done = (book: Book): BookOutcome => ({ ok: true, book });

export function emptyNotes(): BookNotes {
  return { characters: [], plot: '' };
}

export function blankChapter(id: string): Chapter {
  return { id, title: 'Chapter 1', content: '' };
}

export function toManuscript(book: Manuscript): Manuscript {
  const { notes, id, title, chapters, activeId, deletedChapters } = book;
  return { notes, id, title, chapters, activeId, deletedChapters };
}

function asCurrent(manuscript: Manuscript, revision: number, otherBooks: Manuscript[]): Book {
  return { ...toManuscript(manuscript), revision, otherBooks };
}

export function createBook(
  current: Book,
  id: string,
  title: string,
  chapters: Chapter[],
  notes: BookNotes,
): BookOutcome {
  if (chapters.length === 0) return fail(bookFailures.noChapters);
  if (id === current.id || current.otherBooks.some((book) => book.id === id)) return fail(bookFailures.idInUse);
  return done({
    notes,
    id,
    title: title.trim() || UNTITLED_BOOK,
    chapters,
    activeId: chapters[0].id,
    deletedChapters: [],
    revision: current.revision,
    otherBooks: [...current.otherBooks, toManuscript(current)],
  });
}

export function switchBook(current: Book, id: string): BookOutcome {
  if (id === current.id) return done(current);
  const target = current.otherBooks.find((book) => book.id === id);
  if (!target) return fail(bookFailures.bookNotFound);
  const rest = current.otherBooks.filter((book) => book !== target);
  return done(asCurrent(target, current.revision, [...rest, toManuscript(current)]));
}

export function deleteCurrentBook(current: Book, makeBook: () => Book): BookOutcome {
  const [next, ...rest] = current.otherBooks;
  return done(asCurrent(next ?? makeBook(), current.revision, rest));
}

export function deleteChapter(book: Book, chapterId: string, time: number, freshId: string): BookOutcome {
  const index = book.chapters.findIndex((chapter) => chapter.id === chapterId);
  if (index < 0) return fail(bookFailures.chapterNotFound);
  const deleted = book.chapters[index];
  const left = book.chapters.filter((_, i) => i !== index);
  const chapters = left.length > 0 ? left : [blankChapter(freshId)];
  const activeId =
    book.activeId === chapterId ? chapters[Math.min(index, chapters.length - 1)].id : book.activeId;
  const entry: DeletedChapter = {
    id: deleted.id,
    title: deleted.title,
    content: deleted.content,
    deletedAt: time,
    position: index,
  };
  return done({ ...book, chapters, activeId, deletedChapters: [...book.deletedChapters, entry] });
}

export function restoreChapter(book: Book, id: string): BookOutcome {
  const found = book.deletedChapters.findIndex((deleted) => deleted.id === id);
  if (found < 0 || book.chapters.some((chapter) => chapter.id === id)) return fail(bookFailures.chapterNotRestored);
  const entry = book.deletedChapters[found];
  const { index, standsBefore } = placeRestoredChapter(book.chapters.length, book.deletedChapters, found);
  const restored: Chapter = { id: entry.id, title: entry.title, content: entry.content };
  const deletedChapters = book.deletedChapters.flatMap((deleted, at) => {
    if (deleted.id === id) return [];
    return standsBefore.has(at) ? [{ ...deleted, position: deleted.position + 1 }] : [deleted];
  });
  return done({
    ...book,
    chapters: [...book.chapters.slice(0, index), restored, ...book.chapters.slice(index)],
    activeId: id,
    deletedChapters,
  });
}

/** The chapters and notes of a book created from the New-book dialog's request. */
export function contentsOfNewBook(
  request: NewBookRequest,
  freshId: () => string,
): { chapters: Chapter[]; notes: BookNotes } {
  const notes: BookNotes = {
    characters: request.characters.map(({ name, notes }) => ({
      id: freshId(),
      name,
      role: '',
      relationships: '',
      notes,
    })),
    plot: request.storyIdea,
  };
  const chapters = request.manuscript
    ? request.manuscript.chapters.map(({ title, content }) => ({ id: freshId(), title, content }))
    : [blankChapter(freshId())];
  return { chapters, notes };
}

/** The chapter "+ New chapter" appends: numbered after every chapter before it. */
export function appendChapter(book: Book, id: string): Book {
  const chapter: Chapter = { id, title: `Chapter ${book.chapters.length + 1}`, content: '' };
  return { ...book, chapters: [...book.chapters, chapter], activeId: id };
}
