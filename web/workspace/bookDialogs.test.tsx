import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Book, Chapter, Manuscript } from './book';
import { DeleteBookDialog } from './DeleteBookDialog';
import { DeleteChapterDialog } from './DeleteChapterDialog';
import { RecentlyDeletedDialog } from './RecentlyDeletedDialog';

// jsdom has no modal dialogs; opening and closing only need to toggle the attribute here.

afterEach(cleanup);

const chapter = (id: string, title: string): Chapter => ({ id, title, content: `Words of ${id}` });

const book = (fields: Partial<Book> = {}): Book => ({
  notes: { characters: [], plot: '' },
  id: 'b1',
  title: 'Moby-Dick',
  chapters: [chapter('ch1', 'Chapter 1 — Loomings')],
  activeId: 'ch1',
  revision: 3,
  deletedChapters: [],
  otherBooks: [],
  ...fields,
});

function pressEscape(): Event {
  const cancel = new Event('cancel', { cancelable: true });
  act(() => {
    document.querySelector('dialog')?.dispatchEvent(cancel);
  });
  return cancel;
}

function deferred() {
  let reject: (reason: unknown) => void = () => {};
  const promise = new Promise<void>((_resolve, fail) => {
    reject = fail;
  });
  return { promise, reject };
}

const buttons = () => screen.getAllByRole('button') as HTMLButtonElement[];

describe('confirming an operation', () => {
  it('is busy while it runs, shows its failure and can then be cancelled', async () => {
    const operation = deferred();
    const onConfirm = vi.fn(() => operation.promise);
    const onCancel = vi.fn();
    render(<DeleteChapterDialog chapter={chapter('ch1', 'Loomings')} onlyChapter={false} onCancel={onCancel} onConfirm={onConfirm} />);
    const dialog = screen.getByRole('dialog', { name: 'Delete chapter?' });
    expect(dialog.hasAttribute('open')).toBe(true);

    fireEvent.click(screen.getByRole('button', { name: 'Delete chapter' }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(buttons().every((button) => button.disabled)).toBe(true);
    expect(pressEscape().defaultPrevented).toBe(true);
    expect(onCancel).not.toHaveBeenCalled();

    await act(async () => operation.reject('Please wait for the current change to finish.'));
    expect(screen.getByRole('alert').textContent).toBe('Please wait for the current change to finish.');
    expect(screen.getByRole('alert').className).toBe('import-error');
    expect(buttons().some((button) => button.disabled)).toBe(false);

    expect(pressEscape().defaultPrevented).toBe(true);
    expect(onCancel).toHaveBeenCalledTimes(1);
    expect(dialog.hasAttribute('open')).toBe(true);
  });

  it('empties the failure when confirmed again and stays busy after success', async () => {
    const onConfirm = vi.fn().mockRejectedValueOnce('That chapter could not be restored.').mockResolvedValueOnce(undefined);
    const deletedOnes = [
      { ...chapter('old', ''), deletedAt: 1, position: 0 },
      { ...chapter('gone', 'Chapter 4 — Storm'), deletedAt: 2, position: 3 },
    ];
    render(<RecentlyDeletedDialog book={book({ deletedChapters: deletedOnes })} onCancel={() => {}} onRestore={onConfirm} />);
    const restoreStorm = screen.getByRole('button', { name: 'Restore Chapter 4 — Storm' });
    expect(screen.getByRole('button', { name: 'Restore Untitled chapter' })).toBeTruthy();

    await act(async () => fireEvent.click(restoreStorm));
    expect(onConfirm).toHaveBeenLastCalledWith('gone');
    expect(screen.getByRole('alert').textContent).toBe('That chapter could not be restored.');

    await act(async () => fireEvent.click(restoreStorm));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(buttons().every((button) => button.disabled)).toBe(true);
  });

  it('closes the modal dialog when the workspace removes it', () => {
    const { unmount } = render(<DeleteBookDialog book={book()} onCancel={() => {}} onConfirm={async () => {}} />);
    const dialog = screen.getByRole('dialog', { name: 'Delete book?' });
    unmount();
    expect(dialog.hasAttribute('open')).toBe(false);
  });
});

describe('dialog texts', () => {
  const paragraphs = () => [...document.querySelectorAll('dialog p')].map((p) => p.textContent);
  const buttonTexts = () => buttons().map((button) => button.textContent);

  const otherBook: Manuscript = { notes: { characters: [], plot: '' }, id: 'b2', title: 'Typee', chapters: [], activeId: '', deletedChapters: [] };

  it.each([
    ['no other book', [], 'Tessaline will open a new blank book.'],
    ['another book', [otherBook], undefined],
  ])('delete book with %s', (_case, otherBooks, extraLine) => {
    render(<DeleteBookDialog book={book({ title: '', otherBooks })} onCancel={() => {}} onConfirm={async () => {}} />);
    expect(paragraphs()).toEqual([
      'Delete “Untitled book” from Tessaline, including its chapters and notes? You can’t undo this in Tessaline.',
      ...(extraLine ? [extraLine] : []),
    ]);
    expect(document.querySelector('strong')?.textContent).toBe('“Untitled book”');
    expect(buttonTexts()).toEqual(['Cancel', 'Delete book']);
  });

  it.each([
    [true, ['Move “Chapter 7 — Ahab” to Recently deleted? You can restore its words and formatting later.', 'A blank chapter will remain so you still have a place to write.']],
    [false, ['Move “Chapter 7 — Ahab” to Recently deleted? You can restore its words and formatting later.']],
  ])('delete chapter, only chapter %s', (onlyChapter, texts) => {
    render(<DeleteChapterDialog chapter={chapter('c', 'Chapter 7 — Ahab')} onlyChapter={onlyChapter} onCancel={() => {}} onConfirm={async () => {}} />);
    expect(paragraphs()).toEqual(texts);
    expect(buttonTexts()).toEqual(['Cancel', 'Delete chapter']);
  });

  it('an empty recently deleted list offers only Close, which cancels', () => {
    const onCancel = vi.fn();
    render(<RecentlyDeletedDialog book={book()} onCancel={onCancel} onRestore={async () => {}} />);
    expect(paragraphs()).toEqual([
      'Deleted chapters from Moby-Dick stay here until you restore them. They are not automatically removed.',
      'No deleted chapters in this book.',
    ]);
    expect(buttonTexts()).toEqual(['Close']);
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(onCancel).toHaveBeenCalledTimes(1);
  });
});
