// The book operations the workspace offers, each run through the persistence loop so it
// waits for the pending save, runs alone and is stored at once. They reject with the
// failure's text, which the control that asked shows.

import type { NewBookRequest } from './book';
import {
  contentsOfNewBook,
  createBook,
  deleteChapter,
  deleteCurrentBook,
  restoreChapter,
  switchBook,
} from './bookOperations';
import { importBookCommand } from './coreBookStore';
import { freshId } from './freshId';
import { newBlankBook } from './newBlankBook';
import type { PersistenceLoop } from './persistence';

export function workspaceOperations(loop: PersistenceLoop) {
  return {
    switchTo: (bookId: string) => loop.runBookOperation((latest) => switchBook(latest, bookId)),

    createFrom: (request: NewBookRequest) =>
      loop.runBookOperation(
        (latest) => {
          const { chapters, notes } = contentsOfNewBook(request, freshId);
          return createBook(latest, freshId(), request.title, chapters, notes);
        },
        request.manuscript ? importBookCommand(request.manuscript) : undefined,
      ),

    deleteThisBook: () => loop.runBookOperation((latest) => deleteCurrentBook(latest, newBlankBook)),

    deleteChapter: (chapterId: string) =>
      loop.runBookOperation((latest) => deleteChapter(latest, chapterId, Date.now(), freshId())),

    restoreChapter: (chapterId: string) => loop.runBookOperation((latest) => restoreChapter(latest, chapterId)),
  };
}

export type WorkspaceOperations = ReturnType<typeof workspaceOperations>;
