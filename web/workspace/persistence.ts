// The persistence loop: the working copy of the library, kept stored. Every edit replaces
// `latestBook` at once and restarts a short timer; a save sends the whole library; at most
// one save is in flight, and a reply that arrives after newer edits gives them only its
// revision, so nothing typed meanwhile is dropped. Book operations run one at a time,
// after the pending save, and are stored at once.

import type { Book, Chapter } from './book';
import type { BookOutcome } from './bookOperations';
import { newBlankBook } from './newBlankBook';

export const SAVE_DELAY_MS = 800;

export const saveStatuses = {
  opening: 'Opening your book…',
  unsaved: 'Unsaved changes',
  saving: 'Saving…',
  saved: 'Saved on this Mac',
  failed: 'Not saved. Keep this window open.',
} as const;

export const operationFailures = {
  busy: 'Please wait for the current change to finish.',
  unsaved: 'Save your current changes first, then try again.',
} as const;

export interface BookStore {
  load(): Promise<Book | null>;
  save(book: Book): Promise<Book>;
}

/** Where the loop's state becomes visible; each call renders. */
export interface PersistenceView {
  showBook(book: Book): void;
  showLoading(loading: boolean): void;
  showSaveStatus(text: string): void;
  showError(text: string): void;
  showBusy(busy: boolean): void;
  /** Runs as a book operation starts: the coach session ends and the highlight goes. */
  beforeOperation(): void;
}

export type BookTransform = (book: Book) => BookOutcome;
export type StoreCommand = (book: Book) => Promise<Book>;

/** The core rejects with its error text; anything else is shown by its message. */
export function failureText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

export class PersistenceLoop {
  private latest: Book | null = null;
  private dirtyFlag = false;
  private saveInFlight: Promise<boolean> | null = null;
  private saveTimer: ReturnType<typeof setTimeout> | null = null;
  private operation = false;

  constructor(
    private readonly store: BookStore,
    private readonly view: PersistenceView,
    private readonly makeBlankBook: () => Book = newBlankBook,
  ) {}

  get latestBook(): Book | null {
    return this.latest;
  }

  get operationRunning(): boolean {
    return this.operation;
  }

  async load(): Promise<void> {
    this.view.showLoading(true);
    this.view.showError('');
    try {
      const saved = await this.store.load();
      if (saved) {
        this.adopt(saved);
      } else {
        this.latest = this.makeBlankBook();
        this.dirtyFlag = true;
        this.view.showBook(this.latest);
        await this.saveNow();
      }
    } catch (error) {
      this.view.showError(failureText(error));
    } finally {
      this.view.showLoading(false);
    }
  }

  editBook(book: Book): void {
    this.latest = book;
    this.dirtyFlag = true;
    this.view.showBook(book);
    this.view.showSaveStatus(saveStatuses.unsaved);
    this.cancelTimer();
    this.saveTimer = setTimeout(() => {
      this.saveTimer = null;
      void this.saveNow();
    }, SAVE_DELAY_MS);
  }

  editActiveChapter(change: Partial<Pick<Chapter, 'content' | 'title'>>): void {
    const book = this.latest;
    if (!book) return;
    const chapters = book.chapters.map((chapter) =>
      chapter.id === book.activeId ? { ...chapter, ...change } : chapter,
    );
    this.editBook({ ...book, chapters });
  }

  /** True when nothing unsaved is left, false when a save failed. */
  async saveNow(): Promise<boolean> {
    this.cancelTimer();
    while (this.saveInFlight) {
      if (!(await this.saveInFlight)) return false;
      this.cancelTimer();
    }
    const snapshot = this.latest;
    if (!snapshot || !this.dirtyFlag) return true;
    this.view.showSaveStatus(saveStatuses.saving);
    const pending: Promise<boolean> = this.store.save(snapshot).then(
      (reply) => this.acceptReply(snapshot, reply),
      (error: unknown) => this.rejectSave(error),
    ).then((result) => {
      // Cleared inside the chain, so every waiter resumes to a settled loop.
      if (this.saveInFlight === pending) this.saveInFlight = null;
      return result;
    });
    this.saveInFlight = pending;
    const result = await pending;
    return result && this.dirtyFlag ? this.saveNow() : result;
  }

  /**
   * Runs one book operation: the pending save first, then the transform, stored at once.
   * Rejects with the failure's text; a failure leaves the library as it was.
   */
  async runBookOperation(
    transform: BookTransform,
    storeResult: StoreCommand = (book) => this.store.save(book),
  ): Promise<void> {
    if (this.operation) throw operationFailures.busy;
    this.view.beforeOperation();
    this.operation = true;
    this.view.showBusy(true);
    try {
      // With nothing to save the book is stored at once, before the page renders its busy state.
      const saved = this.saveInFlight !== null || this.dirtyFlag ? await this.saveNow() : true;
      if (!saved || !this.latest) throw operationFailures.unsaved;
      const outcome = transform(this.latest);
      if (!outcome.ok) throw outcome.error;
      this.adopt(await storeResult(outcome.book));
      this.view.showError('');
    } catch (error) {
      throw failureText(error);
    } finally {
      this.operation = false;
      this.view.showBusy(false);
    }
  }

  private adopt(book: Book): void {
    this.latest = book;
    this.dirtyFlag = false;
    this.view.showBook(book);
    this.view.showSaveStatus(saveStatuses.saved);
  }

  private acceptReply(snapshot: Book, reply: Book): boolean {
    if (this.latest === snapshot) {
      this.adopt(reply);
    } else if (this.latest) {
      // Newer edits win; they only take the revision the core has just stored.
      this.latest = { ...this.latest, revision: reply.revision };
      this.view.showBook(this.latest);
      this.view.showSaveStatus(saveStatuses.unsaved);
    }
    this.view.showError('');
    return true;
  }

  private rejectSave(error: unknown): boolean {
    this.view.showError(failureText(error));
    this.view.showSaveStatus(saveStatuses.failed);
    return false;
  }

  private cancelTimer(): void {
    if (this.saveTimer !== null) clearTimeout(this.saveTimer);
    this.saveTimer = null;
  }
}
