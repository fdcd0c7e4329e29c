import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Book } from './book';
import { bookFailures, switchBook } from './bookOperations';
import { operationFailures, PersistenceLoop, SAVE_DELAY_MS, saveStatuses, type BookStore } from './persistence';
import { book, manuscript } from './testBooks';

interface PendingSave {
  book: Book;
  answer(revision?: number): void;
  fail(text: string): void;
}

/** A core whose saves answer only when the test says so. */
function fakeCore(saved: Book | null = book()) {
  const saves: PendingSave[] = [];
  const store: BookStore = {
    load: vi.fn(async () => saved),
    save: vi.fn(
      (sent: Book) =>
        new Promise<Book>((resolve, reject) => {
          saves.push({
            book: sent,
            answer: (revision = sent.revision + 1) => resolve({ ...sent, revision }),
            fail: reject,
          });
        }),
    ),
  };
  return { store, saves };
}

function fakeView() {
  return {
    shown: [] as Book[],
    statuses: [] as string[],
    error: '',
    busy: false,
    loading: false,
    operationsStarted: 0,
    showBook(b: Book) {
      this.shown.push(b);
    },
    showLoading(loading: boolean) {
      this.loading = loading;
    },
    showSaveStatus(text: string) {
      this.statuses.push(text);
    },
    showError(text: string) {
      this.error = text;
    },
    showBusy(busy: boolean) {
      this.busy = busy;
    },
    beforeOperation() {
      this.operationsStarted++;
    },
  };
}

const settle = () => vi.advanceTimersByTimeAsync(0);

async function loaded(saved: Book | null = book()) {
  const core = fakeCore(saved);
  const view = fakeView();
  const loop = new PersistenceLoop(core.store, view);
  await loop.load();
  return { ...core, view, loop };
}

const typed = (loop: PersistenceLoop, content: string) => loop.editActiveChapter({ content });
const lastStatus = (view: ReturnType<typeof fakeView>) => view.statuses.at(-1);

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('loading', () => {
  it('adopts a saved book as saved', async () => {
    const { loop, view } = await loaded();
    expect(loop.latestBook).toEqual(book());
    expect(lastStatus(view)).toBe(saveStatuses.saved);
    expect(view.loading).toBe(false);
  });

  it('stores a new blank book before the opening page goes', async () => {
    const core = fakeCore(null);
    const view = fakeView();
    const loop = new PersistenceLoop(core.store, view);
    let done = false;
    void loop.load().then(() => (done = true));
    await settle();
    expect(core.saves).toHaveLength(1);
    expect(core.saves[0].book).toMatchObject({ title: 'Untitled book', revision: 0 });
    expect(done).toBe(false);
    expect(view.loading).toBe(true);
    core.saves[0].answer(1);
    await settle();
    expect(done).toBe(true);
    expect(loop.latestBook?.revision).toBe(1);
    expect(lastStatus(view)).toBe(saveStatuses.saved);
  });

  it('shows the core’s text when loading fails', async () => {
    const view = fakeView();
    const loop = new PersistenceLoop({ load: () => Promise.reject('Disk gone (os error 5)'), save: vi.fn() }, view);
    await loop.load();
    expect(view.error).toBe('Disk gone (os error 5)');
    expect(loop.latestBook).toBeNull();
  });
});

describe('saveNow', () => {
  it('saves once, 800 ms after the last of many edits', async () => {
    const { loop, saves, view } = await loaded();
    for (let i = 0; i < 5; i++) {
      typed(loop, `text ${i}`);
      await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS - 1);
    }
    expect(saves).toHaveLength(0);
    expect(lastStatus(view)).toBe(saveStatuses.unsaved);
    await vi.advanceTimersByTimeAsync(1);
    expect(saves).toHaveLength(1);
    expect(saves[0].book.chapters[0].content).toBe('text 4');
    expect(lastStatus(view)).toBe(saveStatuses.saving);
  });

  it('adopts the reply when nothing changed meanwhile', async () => {
    const { loop, saves, view } = await loaded();
    typed(loop, 'one');
    const result = loop.saveNow();
    saves[0].answer(9);
    expect(await result).toBe(true);
    expect(loop.latestBook?.revision).toBe(9);
    expect(lastStatus(view)).toBe(saveStatuses.saved);
  });

  it('keeps text typed during a save, takes the reply’s revision and saves again at once', async () => {
    const { loop, saves, view } = await loaded();
    typed(loop, 'first');
    const result = loop.saveNow();
    typed(loop, 'second');
    saves[0].answer(5);
    await settle();
    expect(saves).toHaveLength(2);
    expect(saves[1].book.chapters[0].content).toBe('second');
    expect(saves[1].book.revision).toBe(5);
    expect(view.shown.at(-1)?.chapters[0].content).toBe('second');
    saves[1].answer(6);
    expect(await result).toBe(true);
    expect(loop.latestBook).toMatchObject({ revision: 6, chapters: [{ content: 'second' }] });
    expect(lastStatus(view)).toBe(saveStatuses.saved);
  });

  it('treats an edit back to the same text as a change', async () => {
    const { loop, saves } = await loaded();
    typed(loop, 'same');
    const result = loop.saveNow();
    typed(loop, 'same');
    saves[0].answer();
    await settle();
    expect(saves).toHaveLength(2);
    saves[1].answer();
    expect(await result).toBe(true);
  });

  it('lets callers waiting on one save lead to exactly one further save', async () => {
    const { loop, saves } = await loaded();
    typed(loop, 'a');
    const first = loop.saveNow();
    typed(loop, 'b');
    const waiters = [loop.saveNow(), loop.saveNow()];
    await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS);
    expect(saves).toHaveLength(1);
    saves[0].answer();
    await settle();
    expect(saves).toHaveLength(2);
    saves[1].answer();
    expect(await Promise.all([first, ...waiters])).toEqual([true, true, true]);
    await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS * 2);
    expect(saves).toHaveLength(2);
  });

  it('answers true without a save when nothing is unsaved', async () => {
    const { loop, saves } = await loaded();
    expect(await loop.saveNow()).toBe(true);
    expect(saves).toHaveLength(0);
  });

  it('keeps the unsaved book after a failure and saves it on the next trigger', async () => {
    const { loop, saves, view } = await loaded();
    typed(loop, 'precious');
    const result = loop.saveNow();
    saves[0].fail('Read-only file system (os error 30)');
    expect(await result).toBe(false);
    expect(view.error).toBe('Read-only file system (os error 30)');
    expect(lastStatus(view)).toBe(saveStatuses.failed);
    await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS * 3);
    expect(saves).toHaveLength(1);
    const retry = loop.saveNow();
    expect(saves[1].book.chapters[0].content).toBe('precious');
    saves[1].answer();
    expect(await retry).toBe(true);
    expect(view.error).toBe('');
  });

  it('reports a failed save to a caller who waited for it', async () => {
    const { loop, saves } = await loaded();
    typed(loop, 'x');
    const first = loop.saveNow();
    const waiter = loop.saveNow();
    saves[0].fail('nope');
    expect(await Promise.all([first, waiter])).toEqual([false, false]);
  });
});

describe('runBookOperation', () => {
  const twoBooks = () => book('a', { otherBooks: [manuscript('b')] });
  const toB = (b: Book) => switchBook(b, 'b');

  it('saves pending edits first, then stores the transformed book', async () => {
    const { loop, saves, view } = await loaded(twoBooks());
    typed(loop, 'pending');
    const operation = loop.runBookOperation(toB);
    expect(view.busy).toBe(true);
    expect(loop.operationRunning).toBe(true);
    saves[0].answer(5);
    await settle();
    expect(saves[1].book).toMatchObject({ id: 'b', revision: 5 });
    expect(saves[1].book.otherBooks[0].chapters[0].content).toBe('pending');
    saves[1].answer(6);
    await operation;
    expect(loop.latestBook).toMatchObject({ id: 'b', revision: 6 });
    expect(view.busy).toBe(false);
    expect(view.operationsStarted).toBe(1);
    expect(lastStatus(view)).toBe(saveStatuses.saved);
  });

  it('refuses a second operation while one runs', async () => {
    const { loop, saves } = await loaded(twoBooks());
    const operation = loop.runBookOperation(toB);
    await expect(loop.runBookOperation(toB)).rejects.toBe(operationFailures.busy);
    saves[0].answer();
    await operation;
  });

  it.each([
    ['the pending save fails', true, toB, operationFailures.unsaved],
    ['the transform fails', false, (b: Book) => switchBook(b, 'zz'), bookFailures.bookNotFound],
  ])('leaves the library as it was when %s', async (_, pending, transform, error) => {
    const { loop, saves } = await loaded(twoBooks());
    if (pending) typed(loop, 'kept');
    const before = loop.latestBook;
    const operation = loop.runBookOperation(transform);
    if (pending) saves[0].fail('disk full');
    await expect(operation).rejects.toBe(error);
    expect(loop.latestBook).toBe(before);
    expect(loop.operationRunning).toBe(false);
  });

  it('passes on the core’s text when storing fails', async () => {
    const { loop, saves, view } = await loaded(twoBooks());
    const operation = loop.runBookOperation(toB);
    await settle();
    saves[0].fail('The book changed on disk.');
    await expect(operation).rejects.toBe('The book changed on disk.');
    expect(loop.latestBook?.id).toBe('a');
    expect(view.busy).toBe(false);
  });

  it('stores through the command the caller gives, at once when nothing waits to be saved', async () => {
    const { loop } = await loaded(twoBooks());
    const importBook = vi.fn(async (b: Book) => ({ ...b, revision: 77 }));
    const operation = loop.runBookOperation(toB, importBook);
    expect(importBook).toHaveBeenCalledOnce();
    await operation;
    expect(loop.latestBook?.revision).toBe(77);
  });
});
