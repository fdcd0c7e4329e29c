// The library as the page holds it: the open book with every other book inside it.
// Field names and forms are those of the core's JSON.

export type Tense = 'past' | 'present';
export type PointOfView = 'first-person' | 'third-person';

export interface Character {
  id: string;
  name: string;
  role: string;
  relationships: string;
  notes: string;
}

export interface BookNotes {
  characters: Character[];
  plot: string;
  bookScribbles?: string;
  chapterScribbles?: Record<string, string>;
  tense?: Tense;
  pointOfView?: PointOfView;
}

export interface Chapter {
  id: string;
  title: string;
  content: string;
}

export interface DeletedChapter extends Chapter {
  /** Milliseconds since 1970-01-01 00:00 UTC. */
  deletedAt: number;
  /** The index the chapter had in `chapters` when it was deleted. */
  position: number;
}

/** A book that is not open, as kept in `otherBooks`. */
export interface Manuscript {
  notes: BookNotes;
  id: string;
  title: string;
  chapters: Chapter[];
  activeId: string;
  deletedChapters: DeletedChapter[];
}

/** The open book; the library's revision and the other books travel with it. */
export interface Book extends Manuscript {
  revision: number;
  otherBooks: Manuscript[];
}

/** What the New-book dialog hands to the workspace. */
export interface NewBookRequest {
  title: string;
  storyIdea: string;
  characters: { name: string; notes: string }[];
  manuscript?: {
    fileName: string;
    bytes: Uint8Array;
    chapters: { title: string; content: string }[];
  };
}

export const UNTITLED_BOOK = 'Untitled book';

export function shownBookTitle(title: string): string {
  return title === '' ? UNTITLED_BOOK : title;
}

export function activeChapter(book: Manuscript): Chapter | undefined {
  return book.chapters.find((chapter) => chapter.id === book.activeId);
}
