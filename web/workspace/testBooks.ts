// Small libraries for the workspace's tests.
import type { Book, Chapter, Manuscript } from './book';

export function chapter(id: string, content = '', title = `Chapter ${id}`): Chapter {
  return { id, title, content };
}

export function manuscript(id: string, chapters: Chapter[] = [chapter(`${id}-1`)]): Manuscript {
  return {
    notes: { characters: [], plot: '' },
    id,
    title: `Book ${id}`,
    chapters,
    activeId: chapters[0].id,
    deletedChapters: [],
  };
}

export function book(id = 'a', options: Partial<Book> = {}): Book {
  return { ...manuscript(id), revision: 4, otherBooks: [], ...options };
}
