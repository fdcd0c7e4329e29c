import { invoke } from '../shell/bridge';
import type { Book, NewBookRequest } from './book';
import type { BookStore, StoreCommand } from './persistence';

export const coreBookStore: BookStore = {
  load: () => invoke<Book | null>('load_book'),
  save: (book) => invoke<Book>('save_book', { book }),
};

/** Stores a book created from an imported file, with the file kept as a backup. */
export function importBookCommand(manuscript: NonNullable<NewBookRequest['manuscript']>): StoreCommand {
  return (book) => invoke<Book>('import_book', { book, fileName: manuscript.fileName, source: manuscript.bytes });
}
