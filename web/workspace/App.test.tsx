import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useImperativeHandle, type Ref } from 'react';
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

const editorHandle = {
  selectionAction: vi.fn(() => false),
  format: vi.fn(),
  focus: vi.fn(),
  applyLayout: vi.fn(() => false),
  clearFeedback: vi.fn(),
};

interface StandInProps {
  initialContent: string;
  onChange(text: string): void;
  ref?: Ref<typeof editorHandle>;
}

// A plain text area stands in for the chapter editor.
vi.mock('../editor', () => ({
  needsSourceMode: (markdown: string) => markdown.includes('|'),
  ChapterEditor: function StandIn({ initialContent, onChange, ref }: StandInProps) {
    useImperativeHandle(ref, () => editorHandle);
    return <textarea aria-label="Chapter text" defaultValue={initialContent} onChange={(event) => onChange(event.target.value)} />;
  },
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

// jsdom has no modal dialogs; opening and closing only toggle the attribute here.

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

describe('panels', () => {
  const workspace = () => document.querySelector('.workspace')!;
  const sidebarOpen = () => !document.getElementById('chapter-navigation')!.hidden;
  const escape = (target: Element) => fireEvent.keyDown(target, { key: 'Escape' });

  it('leaves Escape inside a dialog to the dialog and closes the panels otherwise', async () => {
    await start({ load_book: () => book('a'), save_book: saveAnswer });
    fireEvent.click(screen.getByRole('button', { name: 'Chapters' }));
    fireEvent.click(screen.getByRole('button', { name: 'Recently deleted (0)', hidden: true }));
    escape(within(document.querySelector('dialog')!).getByRole('button', { name: 'Close', hidden: true }));
    expect(sidebarOpen()).toBe(true);
    escape(screen.getByLabelText('Chapter text'));
    expect(sidebarOpen()).toBe(false);
  });

  it('keeps at most one of the sidebar, writing support and the overview open', async () => {
    await start({ load_book: () => book('a'), save_book: saveAnswer });
    const open = () => ['navigation-open', 'feedback-open', 'notes-open'].filter((c) => workspace().classList.contains(c));
    fireEvent.click(screen.getByRole('button', { name: 'Chapters' }));
    expect(open()).toEqual(['navigation-open']);
    fireEvent.click(screen.getByRole('button', { name: 'Overview', hidden: true }));
    expect(open()).toEqual(['notes-open']);
    fireEvent.click(screen.getByRole('button', { name: 'Open writing support' }));
    expect(open()).toEqual(['feedback-open']);
    fireEvent.click(screen.getByRole('button', { name: 'Chapters' }));
    expect(open()).toEqual(['navigation-open']);
    fireEvent.click(screen.getByRole('button', { name: 'Open writing support' }));
    expect(open()).toEqual(['feedback-open']);
    fireEvent.click(screen.getByRole('button', { name: 'Open writing support' }));
    expect(open()).toEqual([]);
  });

  it('keeps the chapter options menu through "Close chapters" until a press elsewhere', async () => {
    await start({ load_book: () => book('a'), save_book: saveAnswer });
    fireEvent.click(screen.getByRole('button', { name: 'Chapters' }));
    fireEvent.click(screen.getByRole('button', { name: 'Options for Chapter a-1' }));
    fireEvent.click(screen.getByRole('button', { name: 'Close chapters', hidden: true }));
    expect(screen.getByRole('menu', { name: 'Chapter options' })).toBeTruthy();
    fireEvent.pointerDown(screen.getByLabelText('Chapter text'));
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('opens a general coach session from "Ask" without a selection', async () => {
    await start({ load_book: () => book('a'), save_book: saveAnswer });
    fireEvent.click(screen.getByRole('button', { name: 'Open writing support' }));
    expect(workspace().classList.contains('feedback-open')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: /^Ask/ }));
    expect(editorHandle.selectionAction).toHaveBeenCalledWith('ask');
    expect(editorHandle.clearFeedback).toHaveBeenCalled();
    expect(document.querySelector('.quiet-support')).toBeNull();
    expect(screen.getByRole('complementary', { name: 'Writing support' }).textContent).toContain('Ask the coach');
    expect(workspace().classList.contains('feedback-open')).toBe(true);
    expect(screen.getByRole('button', { name: 'Open writing support' }).getAttribute('aria-expanded')).toBe('true');
  });

  it.each([
    ['a rich chapter', 'Plain words.', true],
    ['a chapter with a table', '| a |\n| - |', false],
  ])('offers Formatting for %s: %s', async (_, content, offered) => {
    await start({ load_book: () => book('a', { chapters: [chapter('1', content)], activeId: '1' }), save_book: saveAnswer });
    fireEvent.click(screen.getByRole('button', { name: 'Open writing support' }));
    expect(screen.queryByRole('button', { name: /^Formatting/ }) !== null).toBe(offered);
  });

  it.each([
    ['a chapter opened in the source editor, now plain', '| a |\n| - |', 'Plain words.', false],
    ['a chapter opened in the rich editor, now with a table', 'Plain words.', '| a |\n| - |', true],
  ])('offers Formatting from the open editor for %s', async (_, opened, typed, offered) => {
    await start({ load_book: () => book('a', { chapters: [chapter('1', opened)], activeId: '1' }), save_book: saveAnswer });
    fireEvent.change(screen.getByRole('textbox', { name: 'Chapter text' }), { target: { value: typed } });
    await act(() => vi.advanceTimersByTimeAsync(800));
    fireEvent.click(screen.getByRole('button', { name: 'Open writing support' }));
    expect(screen.queryByRole('button', { name: /^Formatting/ }) !== null).toBe(offered);
  });

  it('moves a chapter to Recently deleted through its dialog', async () => {
    const twoChapters = book('a', { chapters: [chapter('1', 'one'), chapter('2', '  ')], activeId: '2' });
    await start({ load_book: () => twoChapters, save_book: saveAnswer });
    fireEvent.click(screen.getByRole('button', { name: 'Chapters' }));
    fireEvent.click(screen.getByRole('button', { name: 'Options for Chapter 2' }));
    const analyse = screen.getByRole('menuitem', { name: 'Analyse this chapter' }) as HTMLButtonElement;
    expect(analyse.disabled).toBe(true);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Delete chapter…' }));
    fireEvent.click(screen.getByRole('button', { name: 'Delete chapter', hidden: true }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(document.querySelector('dialog')).toBeNull();
    expect(sentBooks().at(-1)).toMatchObject({ activeId: '1', deletedChapters: [{ id: '2', position: 1 }] });
    expect(screen.getByRole('button', { name: 'Recently deleted (1)', hidden: true })).toBeTruthy();
  });
});
