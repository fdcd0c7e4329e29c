import { invoke } from '../shell/bridge';
import type { Book, NewBookRequest } from './book';
import type { BookStore, StoreCommand } from './persistence';

declare global {
  interface Window {
    /** The page's request for the saved book, made before its script was read. */
    __bookOnItsWay?: Promise<unknown>;
  }
}

let earlyLoad: Promise<Book | null> | null = null;

/**
 * Asks for the saved book at once, before the page has rendered, unless the page asked before its
 * script was read: the core then reads and sends a large library while the page's script is still
 * being read and evaluated. The first `load` takes this answer; later ones ask again.
 */
export function startLoadingBook(): void {
  earlyLoad ??= (window.__bookOnItsWay as Promise<Book | null> | undefined) ?? invoke<Book | null>('load_book');
  delete window.__bookOnItsWay;
  // The first `load` handles a refusal; until then it is not an unhandled one.
  earlyLoad.catch(() => undefined);
}

/** Settles when the first answer for the saved book has come, whatever it is. */
export function earlyLoadSettled(): Promise<void> {
  return Promise.resolve(earlyLoad).then(
    () => undefined,
    () => undefined,
  );
}

function takeEarlyLoad(): Promise<Book | null> | null {
  const pending = earlyLoad;
  earlyLoad = null;
  return pending;
}

export const coreBookStore: BookStore = {
  load: () => takeEarlyLoad() ?? invoke<Book | null>('load_book'),
  save: (book) => invoke<Book>('save_book', { book }),
};

/** Stores a book created from an imported file, with the file kept as a backup. */
export function importBookCommand(manuscript: NonNullable<NewBookRequest['manuscript']>): StoreCommand {
  return (book) => invoke<Book>('import_book', { book, fileName: manuscript.fileName, source: manuscript.bytes });
}
