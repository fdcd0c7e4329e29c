import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { invoke } from '../shell/bridge';
import App from './App';
import type { Book } from './book';
import { book, chapter, manuscript } from './testBooks';

vi.mock('../shell/bridge', () => ({
  invoke: vi.fn(),
  listen: vi.fn(async () => () => undefined),
  onCloseRequested: vi.fn(async () => () => undefined),
}));

// A plain text area stands in for the chapter editor.
vi.mock('../editor', () => ({
  needsSourceMode: (markdown: string) => markdown.includes('|'),
  ChapterEditor: ({ initialContent, onChange }: { initialContent: string; onChange(text: string): void }) => (
    <textarea aria-label="Chapter text" defaultValue={initialContent} onChange={(event) => onChange(event.target.value)} />
  ),
}));

type Answer = (args: Record<string, unknown>) => unknown;

/** Answers each command from the table; a thrown string is the core's error text. */
function core(answers: Record<string, Answer>) {
  vi.mocked(invoke).mockImplementation(async (cmd: string, args: Record<string, unknown> = {}) => {
    const answer = answers[cmd];
    if (!answer) throw `Command ${cmd} not found`;
    return answer(args);
  });
}

const saveAnswer: Answer = ({ book: sent }) => ({ ...(sent as Book), revision: (sent as Book).revision + 1 });
const sentBooks = () => vi.mocked(invoke).mock.calls.filter(([cmd]) => cmd === 'save_book').map(([, args]) => args!.book as Book);
const status = () => screen.getByRole('status').textContent;

beforeEach(() => {
  vi.useFakeTimers();
  vi.mocked(invoke).mockReset();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

async function start(answers: Record<string, Answer>) {
  core(answers);
  render(<App />);
  await act(() => vi.advanceTimersByTimeAsync(0));
}

describe('opening the book', () => {
  it('creates and stores "Untitled book" on a first start', async () => {
    await start({ load_book: () => null, save_book: saveAnswer });
    expect(sentBooks()).toHaveLength(1);
    expect(sentBooks()[0]).toMatchObject({ title: 'Untitled book', revision: 0, chapters: [{ title: 'Chapter 1', content: '' }] });
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Chapter 1');
    expect(status()).toBe('Saved on this Mac');
  });

  it('opens on the new book with the banner when its first save fails', async () => {
    await start({ load_book: () => null, save_book: () => Promise.reject('No space left on device (os error 28)') });
    expect(screen.getByRole('alert').textContent).toContain('No space left on device (os error 28)');
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Chapter 1');
  });

  it('refuses a book whose open chapter is missing, without an error text', async () => {
    await start({ load_book: () => book('a', { activeId: 'gone' }) });
    expect(screen.getByRole('heading').textContent).toBe('Your book could not be opened.');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByRole('button', { name: 'Try opening again' })).toBeTruthy();
  });
});

describe('saving', () => {
  it('keeps typed text through a failed save and stores it on "Retry saving"', async () => {
    let failing = true;
    await start({
      load_book: () => book('a'),
      save_book: (args) => (failing ? Promise.reject('Permission denied (os error 13)') : saveAnswer(args)),
    });
    fireEvent.change(screen.getByLabelText('Chapter text'), { target: { value: 'Call me Ishmael.' } });
    expect(status()).toBe('Unsaved changes');
    await act(() => vi.advanceTimersByTimeAsync(800));
    expect(status()).toBe('Not saved. Keep this window open.');
    expect(screen.getByRole('alert').textContent).toBe(
      'Your latest changes may not be saved.Permission denied (os error 13)Retry saving Keep this window open and copy your text somewhere safe.',
    );
    failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Retry saving' }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(sentBooks().at(-1)?.chapters[0].content).toBe('Call me Ishmael.');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(status()).toBe('Saved on this Mac');
  });

  it('saves on Shift+Control+S and on window blur', async () => {
    await start({ load_book: () => book('a'), save_book: saveAnswer });
    fireEvent.change(screen.getByLabelText('Chapter text'), { target: { value: 'one' } });
    const shortcut = new KeyboardEvent('keydown', { key: 'S', ctrlKey: true, shiftKey: true, cancelable: true });
    window.dispatchEvent(shortcut);
    expect(shortcut.defaultPrevented).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(sentBooks()).toHaveLength(1);
    fireEvent.change(screen.getByLabelText('Chapter text'), { target: { value: 'two' } });
    fireEvent.blur(window);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(sentBooks().map((b) => b.chapters[0].content)).toEqual(['one', 'two']);
  });
});

describe('chapters', () => {
  it('stores a typed subtitle after the label and shows it back as typed', async () => {
    const start3 = book('a', { chapters: [chapter('1'), chapter('2'), chapter('3')], activeId: '3' });
    await start({ load_book: () => start3, save_book: saveAnswer });
    const title = screen.getByLabelText('Chapter title') as HTMLInputElement;
    fireEvent.change(title, { target: { value: '  Night ' } });
    await act(() => vi.advanceTimersByTimeAsync(800));
    expect(sentBooks()[0].chapters[2].title).toBe('Chapter 3 —   Night ');
    expect(title.value).toBe('  Night ');
  });

  it('adds a numbered chapter and opens it', async () => {
    const withPrologue = book('a', { chapters: [chapter('p', '', 'Prologue'), chapter('1')], activeId: 'p' });
    await start({ load_book: () => withPrologue, save_book: saveAnswer });
    fireEvent.click(screen.getByRole('button', { name: '+ New chapter', hidden: true }));
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Chapter 2');
    await act(() => vi.advanceTimersByTimeAsync(800));
    expect(sentBooks()[0].chapters[2]).toMatchObject({ title: 'Chapter 3', content: '' });
  });
});

describe('book menu', () => {
  it('shows a failed switch in the open menu and clears it when the next switch starts', async () => {
    let failing = true;
    await start({
      load_book: () => book('a', { otherBooks: [manuscript('b')] }),
      save_book: (args) => (failing ? Promise.reject('The manuscript changed on disk.') : saveAnswer(args)),
    });
    fireEvent.click(screen.getByRole('button', { name: 'Chapters' }));
    fireEvent.click(screen.getByRole('button', { name: 'Book a' }));
    fireEvent.click(screen.getByRole('button', { name: 'Book b' }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByRole('alert').textContent).toBe('The manuscript changed on disk.');
    expect(document.getElementById('book-context')!.hidden).toBe(false);
    failing = false;
    fireEvent.click(screen.getByRole('button', { name: 'Book b' }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(document.querySelector('.quiet-book-title')!.textContent).toBe('Book b');
  });
});
