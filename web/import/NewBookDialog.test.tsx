import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { NewBookRequest } from '../workspace/book';
import { importFailures } from './importFailures';
import { NUMBERING_NOTE } from './numberingNotes';
import { NewBookDialog, SPLIT_REFUSED } from './NewBookDialog';
import { PREVIEW_WINDOW_LENGTH } from './previewWindow';

// jsdom has no modal dialogs; opening and closing only need to toggle the attribute here.

afterEach(cleanup);

const manuscript = 'Chapter One\n\nCall me Ishmael.\nSome years ago.\n\nChapter Two\n\nThe Carpet-Bag.';

function open(onConfirm: (request: NewBookRequest) => Promise<unknown> = async () => {}) {
  const onCancel = vi.fn();
  render(<NewBookDialog onCancel={onCancel} onConfirm={onConfirm} />);
  return { onCancel };
}

const fileInput = () => document.querySelector<HTMLInputElement>('input[type=file]')!;
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const field = (name: string) => screen.getByLabelText(name) as HTMLInputElement;

// As a browser does, the input holds the file last chosen and fires no change event when the
// same file is chosen again; only emptying its value lets that file be read once more.
const heldFile = new WeakMap<HTMLInputElement, string | null>();
function chooseInBrowser(input: HTMLInputElement, file: File) {
  if (!heldFile.has(input)) {
    heldFile.set(input, null);
    Object.defineProperty(input, 'value', {
      configurable: true,
      get: () => (heldFile.get(input) ? `C:\\fakepath\\${heldFile.get(input)}` : ''),
      set: (value: string) => value === '' && heldFile.set(input, null),
    });
  }
  if (heldFile.get(input) === file.name) return;
  heldFile.set(input, file.name);
  fireEvent.change(input, { target: { files: [file] } });
}

async function choose(name: string, text: string) {
  fireEvent.click(screen.getByLabelText('Import a manuscript'));
  chooseInBrowser(fileInput(), new File([text], name));
  await waitFor(() => expect(screen.queryByText('Reading your manuscript…')).toBeNull());
}

// A file whose bytes arrive only when the test releases them.
function slowFile(name: string, text: string) {
  const file = new File([text], name);
  let release = () => {};
  file.arrayBuffer = () => new Promise((resolve) => (release = () => resolve(new TextEncoder().encode(text).buffer)));
  return { file, release: () => act(async () => release()) };
}

function pressEscape() {
  act(() => {
    document.querySelector('dialog')!.dispatchEvent(new Event('cancel', { cancelable: true }));
  });
}

const chapterButtons = () =>
  Array.from(screen.getByRole('navigation', { name: 'Imported chapters' }).querySelectorAll('button')).map(
    (b) => b.textContent,
  );

describe('NewBookDialog, blank start', () => {
  it('opens narrow on a blank start and sends only the rows that hold something', async () => {
    const onConfirm = vi.fn(async (_request: NewBookRequest) => {});
    open(onConfirm);
    const dialog = screen.getByRole('dialog', { name: 'New book' });
    expect(dialog.className).toBe('import-dialog new-book-dialog');
    expect((screen.getByLabelText('Start a blank book') as HTMLInputElement).checked).toBe(true);
    for (let i = 0; i < 3; i += 1) fireEvent.click(button('Add character'));
    fireEvent.change(field('Character 1 name'), { target: { value: '  Ahab ' } });
    fireEvent.change(field('Character 1 notes'), { target: { value: ' captain ' } });
    fireEvent.change(field('Character 3 notes'), { target: { value: 'no name yet' } });
    fireEvent.change(field('Story idea'), { target: { value: 'A whale.' } });
    fireEvent.click(button('Create book'));
    expect(onConfirm).toHaveBeenCalledWith({
      title: '',
      storyIdea: 'A whale.',
      characters: [
        { name: 'Ahab', notes: ' captain ' },
        { name: '', notes: 'no name yet' },
      ],
    });
  });

  it('stays busy while creating, ignores Escape then, and shows a failure with every entry intact', async () => {
    let fail: (reason: unknown) => void = () => {};
    const { onCancel } = open(() => new Promise((_resolve, reject) => (fail = reject)));
    fireEvent.change(field('Working title'), { target: { value: 'Moby-Dick' } });
    fireEvent.click(button('Create book'));
    expect(screen.getByRole('status').textContent).toBe('Creating your book…');
    for (const name of ['Cancel', 'Close new book', 'Create book']) expect(button(name).disabled).toBe(true);
    pressEscape();
    expect(onCancel).not.toHaveBeenCalled();
    await act(async () => fail(new Error('Please wait for the current change to finish.')));
    expect(screen.getByRole('alert').textContent).toBe('Please wait for the current change to finish.');
    expect(field('Working title').value).toBe('Moby-Dick');
    pressEscape();
    expect(onCancel).toHaveBeenCalledTimes(1);
  });
});

describe('NewBookDialog, keeping what was typed', () => {
  it('puts the focus in the name field of each added character', () => {
    open();
    for (const name of ['Character 1 name', 'Character 2 name']) {
      fireEvent.click(button('Add character'));
      expect(document.activeElement).toBe(field(name));
    }
    // Typing in a row does not pull the focus back to the newest one.
    field('Character 1 name').focus();
    fireEvent.change(field('Character 1 name'), { target: { value: 'Ahab' } });
    expect(document.activeElement).toBe(field('Character 1 name'));
  });

  it('stays open with every entry when the file chooser is cancelled', () => {
    const { onCancel } = open();
    fireEvent.change(field('Working title'), { target: { value: 'The Whale' } });
    fireEvent.change(field('Story idea'), { target: { value: 'A captain hunts a whale.' } });
    fireEvent.click(button('Add character'));
    fireEvent.change(field('Character 1 name'), { target: { value: 'Ahab' } });
    fireEvent.click(screen.getByLabelText('Import a manuscript'));
    // The chooser's Cancel fires a cancel event at the file input, which bubbles to the dialog.
    act(() => {
      fileInput().dispatchEvent(new Event('cancel', { bubbles: true, cancelable: true }));
    });
    expect(onCancel).not.toHaveBeenCalled();
    expect([field('Working title').value, field('Story idea').value, field('Character 1 name').value]).toEqual([
      'The Whale',
      'A captain hunts a whale.',
      'Ahab',
    ]);
    pressEscape();
    expect(onCancel).toHaveBeenCalledTimes(1);
  });
});

// A chapter of 4,000 short lines, several preview windows long, read into the dialog.
const long = Array.from({ length: 4000 }, (_, at) => `Line ${at} of a long chapter.`).join('\n');
async function openLongChapter() {
  const onConfirm = vi.fn(async (_request: NewBookRequest) => {});
  open(onConfirm);
  await choose('Long.md', long);
  const preview = field('Full chapter preview') as unknown as HTMLTextAreaElement;
  // Creates the book and checks that it holds the chapter cut at the start of `line`.
  const createdSplitAt = (line: string) => {
    fireEvent.click(button('Create book'));
    const at = long.indexOf(line);
    expect(onConfirm.mock.calls[0][0].manuscript?.chapters.map((chapter) => chapter.content)).toEqual([long.slice(0, at), long.slice(at)]);
  };
  return { preview, createdSplitAt };
}

describe('NewBookDialog, importing', () => {
  it('needs a read manuscript before creating', () => {
    open();
    fireEvent.click(screen.getByLabelText('Import a manuscript'));
    expect(screen.getByText('.docx, .md or .txt · up to 10 MB')).toBeTruthy();
    expect(button('Create book').disabled).toBe(true);
  });

  it('proposes chapters, titles the book after the file and sends numbered titles with the bytes', async () => {
    const onConfirm = vi.fn(async (_request: NewBookRequest) => {});
    open(onConfirm);
    await choose('Story.md', manuscript);
    expect(screen.getByRole('dialog').className).toBe('import-dialog');
    expect(field('Working title').value).toBe('Story');
    expect(screen.getByText('2 chapters')).toBeTruthy();
    expect(chapterButtons()).toEqual(['Chapter 1', 'Chapter 2']);
    expect(screen.getByText('Import notes (1)')).toBeTruthy();
    expect(screen.getByText(NUMBERING_NOTE)).toBeTruthy();
    fireEvent.change(field('Chapter title (optional)'), { target: { value: 'Loomings ' } });
    expect(chapterButtons()).toEqual(['Chapter 1Loomings ', 'Chapter 2']);
    fireEvent.click(button('Create book'));
    const request = onConfirm.mock.calls[0][0];
    expect(request.title).toBe('Story');
    expect(request.manuscript?.fileName).toBe('Story.md');
    expect(new TextDecoder().decode(request.manuscript?.bytes)).toBe(manuscript);
    expect(request.manuscript?.chapters).toEqual([
      { title: 'Chapter 1 — Loomings ', content: 'Call me Ishmael.\nSome years ago.\n' },
      { title: 'Chapter 2', content: 'The Carpet-Bag.' },
    ]);
  });

  it('keeps as one chapter under the file name, reads the same file again, and a blank start afterwards sends no manuscript', async () => {
    const onConfirm = vi.fn(async (_request: NewBookRequest) => {});
    open(onConfirm);
    await choose('Story.md', manuscript);
    fireEvent.click(button('Keep as one chapter'));
    expect(screen.getByText('1 chapter')).toBeTruthy();
    expect(chapterButtons()).toEqual(['Chapter 1Story']);
    await choose('Story.md', manuscript);
    expect(chapterButtons()).toEqual(['Chapter 1', 'Chapter 2']);
    fireEvent.click(screen.getByLabelText('Start a blank book'));
    fireEvent.click(button('Create book'));
    expect(onConfirm.mock.calls[0][0].manuscript).toBeUndefined();
    expect(onConfirm.mock.calls[0][0].title).toBe('');
  });

  it('joins, splits at the caret line and refuses a split on the first line', async () => {
    open();
    await choose('Story.md', manuscript);
    fireEvent.click(button('Chapter 2'));
    fireEvent.click(button('Join with previous'));
    expect(chapterButtons()).toEqual(['Chapter 1']);
    expect(button('Join with previous').disabled).toBe(true);
    const preview = field('Full chapter preview') as unknown as HTMLTextAreaElement;
    preview.setSelectionRange(3, 3);
    fireEvent.click(button('Split at cursor'));
    expect(screen.getByRole('alert').textContent).toBe(SPLIT_REFUSED);
    preview.setSelectionRange(20, 20);
    fireEvent.click(button('Split at cursor'));
    expect(chapterButtons()).toEqual(['Chapter 1', 'Chapter 2']);
    expect(screen.getByRole('button', { name: 'Chapter 2' }).getAttribute('aria-current')).toBe('page');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('shows a long chapter a window at a time, reaches both ends with Ctrl+Home and Ctrl+End, and splits in the whole chapter', async () => {
    const { preview, createdSplitAt } = await openLongChapter();
    expect(preview.value.length).toBeLessThanOrEqual(PREVIEW_WINDOW_LENGTH);
    expect(long.startsWith(preview.value)).toBe(true);
    fireEvent.keyDown(preview, { key: 'End', ctrlKey: true });
    expect(long.endsWith(preview.value)).toBe(true);
    expect(preview.selectionStart).toBe(preview.value.length);
    // The caret at the chapter's very end is refused, as in a chapter shown whole.
    fireEvent.click(button('Split at cursor'));
    expect(screen.getByRole('alert').textContent).toBe(SPLIT_REFUSED);
    fireEvent.keyDown(preview, { key: 'Home', ctrlKey: true });
    expect(long.startsWith(preview.value)).toBe(true);
    fireEvent.keyDown(preview, { key: 'End', ctrlKey: true });
    const caret = preview.value.indexOf('Line 3990 ') + 7;
    preview.setSelectionRange(caret, caret);
    fireEvent.click(button('Split at cursor'));
    expect(chapterButtons()).toEqual(['Chapter 1Imported manuscript', 'Chapter 2']);
    expect(preview.value).toBe(long.slice(long.indexOf('Line 3990 ')));
    createdSplitAt('Line 3990 ');
  });

  it('keeps the caret where the writer put it while scrolling moves the window away from it and back', async () => {
    const { preview, createdSplitAt } = await openLongChapter();
    // jsdom lays nothing out: the preview gets a height and a scroll offset of its own.
    let top = 0;
    Object.defineProperties(preview, {
      clientHeight: { get: () => 100 },
      scrollHeight: { get: () => 10_000 },
      scrollTop: { get: () => top, set: (value: number) => (top = value) },
    });
    const caret = long.indexOf('Line 100 ') + 3;
    fireEvent.mouseDown(preview);
    preview.setSelectionRange(caret, caret);
    top = 9_950;
    fireEvent.scroll(preview);
    expect(preview.value.startsWith('Line 0 ')).toBe(false);
    top = 0;
    fireEvent.scroll(preview);
    expect([preview.value.startsWith('Line 0 '), preview.selectionStart]).toEqual([true, caret]);
    top = 9_950;
    fireEvent.scroll(preview);
    fireEvent.click(button('Split at cursor'));
    createdSplitAt('Line 100 ');
  });

  it('while a file is read, disables everything that could change what is read, the file input included', async () => {
    open();
    fireEvent.click(screen.getByLabelText('Import a manuscript'));
    const slow = slowFile('Slow.md', manuscript);
    chooseInBrowser(fileInput(), slow.file);
    expect(screen.getByRole('status').textContent).toBe('Reading your manuscript…');
    expect(fileInput().disabled).toBe(true);
    for (const name of ['Choose manuscript', 'Create book']) expect(button(name).disabled, name).toBe(true);
    expect(screen.getByLabelText('Start a blank book').matches(':disabled')).toBe(true);
    await slow.release();
    expect(chapterButtons()).toEqual(['Chapter 1', 'Chapter 2']);
    expect(fileInput().disabled).toBe(false);
  });

  it.each([
    ['Escape', pressEscape],
    ['Cancel', () => fireEvent.click(button('Cancel'))],
    ['the close button', () => fireEvent.click(button('Close new book'))],
  ])('ends a read that is still running with %s', async (_way, end) => {
    const { onCancel } = open();
    fireEvent.click(screen.getByLabelText('Import a manuscript'));
    const slow = slowFile('Slow.md', manuscript);
    chooseInBrowser(fileInput(), slow.file);
    end();
    expect(onCancel).toHaveBeenCalledTimes(1);
    await slow.release();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.queryByText('Suggest chapters')).toBeNull();
  });

  it('clears a failure when the writer changes how to start', async () => {
    open();
    await choose('Broken.txt', 'A\0B');
    expect(screen.getByRole('alert').textContent).toBe(importFailures.notText);
    fireEvent.click(screen.getByLabelText('Start a blank book'));
    expect(screen.queryByRole('alert')).toBeNull();
    await choose('Story.md', manuscript);
    fireEvent.click(button('Split at cursor'));
    expect(screen.getByRole('alert').textContent).toBe(SPLIT_REFUSED);
    fireEvent.click(screen.getByLabelText('Start a blank book'));
    fireEvent.click(screen.getByLabelText('Import a manuscript'));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(chapterButtons()).toEqual(['Chapter 1', 'Chapter 2']);
  });

  it('shows a read failure beside the file name, and a typed-then-cleared title stays empty', async () => {
    open();
    await choose('Story.md', manuscript);
    fireEvent.change(field('Working title'), { target: { value: '' } });
    await choose('Broken.txt', 'A\0B');
    expect(screen.getByRole('alert').textContent).toBe(importFailures.notText);
    expect(screen.getByText('Broken.txt')).toBeTruthy();
    expect(screen.queryByText('Suggest chapters')).toBeNull();
    await choose('Story.md', manuscript);
    expect(field('Working title').value).toBe('');
  });
});
