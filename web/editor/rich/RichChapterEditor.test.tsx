import type { Editor } from '@tiptap/core';
import { Slice } from '@tiptap/pm/model';
import { act, fireEvent, render } from '@testing-library/react';
import { createRef } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { stubLayout } from '../testing/layoutStubs';
import type { ChapterEditorHandle, ChapterEditorProps } from '../types';
import { needsSourceMode } from '../needsSourceMode';
import { readChapter } from './chapterReading';
import { LONG_PASTE } from './extensions/pasteNotice';
import { RichChapterEditor } from './RichChapterEditor';

function mount(overrides: Partial<ChapterEditorProps> = {}) {
  const ref = createRef<ChapterEditorHandle>();
  const props: ChapterEditorProps = { chapterId: 'book-1:chapter-1', initialContent: 'Ten chars.', ...overrides };
  const view = render(<RichChapterEditor {...props} ref={ref} />);
  const surface = view.container.querySelector('.ProseMirror') as HTMLElement & { editor: Editor };
  return { ...view, ref, surface, editor: surface.editor };
}

function paste(editor: Editor, data: Record<string, string>) {
  const event = { clipboardData: { getData: (type: string) => data[type] ?? '' }, preventDefault: vi.fn() };
  const handled = editor.view.someProp('handlePaste', (handle) =>
    handle(editor.view, event as unknown as ClipboardEvent, Slice.empty),
  );
  return { handled: Boolean(handled), prevented: event.preventDefault.mock.calls.length > 0 };
}

const selection = (editor: Editor) => ({ from: editor.state.selection.from, to: editor.state.selection.to });

beforeAll(stubLayout);
beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('RichChapterEditor surface and changes', () => {
  it('carries the surface attributes and reports Markdown only after an edit', () => {
    const onChange = vi.fn();
    const onFeedbackChange = vi.fn();
    const { surface, editor } = mount({ initialContent: 'It *was* late.', onChange, onFeedbackChange });
    expect(surface.className).toContain('prose rich-prose');
    expect(surface.getAttribute('aria-label')).toBe('Chapter text');
    expect(surface.getAttribute('spellcheck')).toBe('false');
    expect(surface.getAttribute('autocapitalize')).toBe('off');
    expect(onChange).not.toHaveBeenCalled();

    editor.commands.setTextSelection(1);
    expect(onChange).not.toHaveBeenCalled();
    editor.commands.insertContent('So ');
    expect(onChange).toHaveBeenLastCalledWith('So It *was* late.');
    expect(onFeedbackChange).toHaveBeenLastCalledWith(null);
  });

  it('reports where the highlighted passage stands after an edit', () => {
    const onFeedback = vi.fn();
    const onFeedbackChange = vi.fn();
    const { ref, editor } = mount({ initialContent: 'abc def', onFeedback, onFeedbackChange });
    editor.commands.setTextSelection({ from: 5, to: 8 });
    expect(ref.current!.selectionAction('ask')).toBe(true);
    expect(onFeedback).toHaveBeenCalledWith({ from: 5, to: 8, text: 'def' }, 'ask');
    editor.commands.insertContentAt(1, 'X');
    expect(onFeedbackChange).toHaveBeenLastCalledWith({ from: 6, to: 9, text: 'def' });
    ref.current!.clearFeedback();
    expect(onFeedbackChange).toHaveBeenCalledTimes(1);
  });

  it('answers false from selectionAction without onFeedback or with a blank selection', () => {
    const { ref, editor } = mount({ initialContent: 'a    b' });
    editor.commands.setTextSelection({ from: 1, to: 3 });
    expect(ref.current!.selectionAction('ask')).toBe(false);
    const onFeedback = vi.fn();
    const withFeedback = mount({ initialContent: 'a    b', onFeedback });
    withFeedback.editor.commands.setTextSelection({ from: 2, to: 5 });
    expect(withFeedback.ref.current!.selectionAction('ask')).toBe(false);
    expect(onFeedback).not.toHaveBeenCalled();
  });

  it('asks the coach with Cmd or Ctrl, Shift and Enter only about a non-blank selection', () => {
    const onFeedback = vi.fn();
    const { surface, editor } = mount({ initialContent: 'a    b', onFeedback });
    editor.commands.setTextSelection({ from: 2, to: 5 });
    expect(fireEvent.keyDown(surface, { key: 'Enter', ctrlKey: true, shiftKey: true })).toBe(true);
    expect(onFeedback).not.toHaveBeenCalled();
    editor.commands.setTextSelection({ from: 1, to: 7 });
    expect(fireEvent.keyDown(surface, { key: 'Enter', metaKey: true, shiftKey: true })).toBe(false);
    expect(onFeedback).toHaveBeenCalledWith({ from: 1, to: 7, text: 'a    b' }, 'ask');
  });

  it('formats the selection as one command chain', () => {
    const onChange = vi.fn();
    const { ref, editor } = mount({ initialContent: 'word here', onChange });
    editor.commands.setTextSelection({ from: 1, to: 5 });
    act(() => ref.current!.format('bold'));
    expect(onChange).toHaveBeenLastCalledWith('**word** here');
    act(() => ref.current!.format('heading'));
    expect(onChange).toHaveBeenLastCalledWith('## **word** here');
  });
});

describe('RichChapterEditor paste', () => {
  it.each([
    ['Markdown emphasis becomes bold in the line', ' says **loud**', '<p>Ten says <strong>loud</strong> chars.</p>'],
    ['paragraphs stay paragraphs', 'One\n\nTwo', '<p>Ten</p><p>One</p><p>Two</p><p> chars.</p>'],
    ['a numbered line is read as Markdown', '1. One', '<p>Ten</p><ol><li><p>One</p></li></ol><p> chars.</p>'],
    ['a table is inserted literally', '| a | b |\n|---|---|\n| 1 | 2 |', '<p>Ten| a | b |</p><p>|---|---|</p><p>| 1 | 2 | chars.</p>'],
    ['character references become their characters', ' &amp; &copy; **&#233;**', '<p>Ten &amp; © <strong>é</strong> chars.</p>'],
    ['a reference in code stays as written', '`&amp;`\n\n- &rsquo;', '<p>Ten</p><p><code>&amp;amp;</code></p><ul><li><p>’</p></li></ul><p> chars.</p>'],
  ])('%s', (_name, text, html) => {
    const { editor } = mount();
    editor.commands.setTextSelection(4);
    expect(paste(editor, { 'text/plain': text, 'text/html': '<b>rich</b>' })).toEqual({ handled: true, prevented: true });
    expect(editor.getHTML()).toBe(html);
  });

  // Text the Markdown reading would drop or refuse goes in as it stands.
  it.each([
    ['a space', 'Ten chars.', 4, ' ', '<p>Ten  chars.</p>'],
    ['a tab', 'Ten chars.', 4, '\t', '<p>Ten\t chars.</p>'],
    ['a no-break space', 'Ten chars.', 4, '\u00a0', '<p>Ten&nbsp; chars.</p>'],
    ['a line break', 'Ten chars.', 4, '\n', '<p>Ten</p><p> chars.</p>'],
    ['spaces around a line break', 'Ten chars.', 4, '  \r\n  ', '<p>Ten  </p><p>   chars.</p>'],
    ['a space into an empty chapter', '', 1, ' ', '<p> </p>'],
    ['line breaks inside a list item', '- one\n- two', 5, '\n\n', '<ul><li><p>on</p><p>e</p></li><li><p>two</p></li></ul>'],
    ['a quote marker with nothing quoted', 'Ten chars.', 4, '>', '<p>Ten&gt; chars.</p>'],
    ['a list marker with nothing listed', 'Ten chars.', 4, '1.', '<p>Ten1. chars.</p>'],
    ['a heading marker with no heading', 'Ten chars.', 4, '##', '<p>Ten## chars.</p>'],
    ['an empty link', 'Ten chars.', 4, '[]()', '<p>Ten[]() chars.</p>'],
    ['line breaks into a code block', '```\ncode here\n```', 5, '\r\n\n', '<pre><code>code\n\n here</code></pre>'],
    ['Markdown into a code block', '```\ncode here\n```', 5, '**x**\n\n- y', '<pre><code>code**x**\n\n- y here</code></pre>'],
  ])('inserts %s as it was copied, and the stored chapter reads back the same', (_name, initialContent, caret, text, html) => {
    const onChange = vi.fn();
    const { editor } = mount({ initialContent, onChange });
    editor.commands.setTextSelection(caret);
    expect(paste(editor, { 'text/plain': text })).toEqual({ handled: true, prevented: true });
    expect(editor.getHTML()).toBe(html);
    expect(mount({ initialContent: onChange.mock.lastCall![0] }).editor.getHTML()).toBe(html);
  });

  // Markdown drops one line break at either end of a text; the paste keeps it as a line break.
  it.each([
    ['a leading line break', 'First line.', 12, '\nSecond line.', '<p>First line.<br>Second line.</p>', 'First line.\nSecond line.'],
    ['a trailing line break', 'Second line.', 1, 'First line.\r\n', '<p>First line.<br>Second line.</p>', 'First line.\nSecond line.'],
    ['line breaks at both ends', 'ab', 2, '\n*x*\n', '<p>a<br><em>x</em><br>b</p>', 'a\n*x*\nb'],
  ])('keeps %s of a paste', (_name, initialContent, caret, text, html, stored) => {
    const onChange = vi.fn();
    const { editor } = mount({ initialContent, onChange });
    editor.commands.setTextSelection(caret);
    paste(editor, { 'text/plain': text });
    expect(editor.getHTML()).toBe(html);
    expect(onChange).toHaveBeenLastCalledWith(stored);
  });

  it('says it is pasting while a long paste waits for that to be shown, then pastes it and falls silent', async () => {
    const onChange = vi.fn();
    const { editor, container } = mount({ initialContent: '', onChange });
    const paragraph = 'Call me *Ishmael*.';
    const text = Array.from({ length: Math.ceil(LONG_PASTE / paragraph.length) }, () => paragraph).join('\n\n');
    expect(paste(editor, { 'text/plain': text })).toEqual({ handled: true, prevented: true });
    const notice = container.querySelector('.paste-notice[role="status"]')!;
    expect(notice.textContent).toBe('Pasting…');
    expect(editor.view.dom.getAttribute('aria-busy')).toBe('true');
    expect(onChange).not.toHaveBeenCalled();
    await vi.waitFor(() => expect(onChange).toHaveBeenCalledWith(text));
    expect(notice.textContent).toBe('');
    expect(editor.view.dom.hasAttribute('aria-busy')).toBe(false);
  });

  it('leaves a paste without plain text to the default', () => {
    const { editor } = mount();
    expect(paste(editor, { 'text/html': '<b>rich</b>' })).toEqual({ handled: false, prevented: false });
  });
});

// A clipboard as the web view hands it to the page: what a copy or cut sets, what a paste reads.
function clipboardEvent(editor: Editor, type: 'copy' | 'cut' | 'paste', data: Record<string, string> = {}) {
  const event = new Event(type, { bubbles: true, cancelable: true });
  const clipboardData = {
    getData: (kind: string) => data[kind] ?? '',
    setData: (kind: string, value: string) => void (data[kind] = value),
    clearData: () => Object.keys(data).forEach((kind) => delete data[kind]),
  };
  Object.defineProperty(event, 'clipboardData', { value: clipboardData });
  act(() => void editor.view.dom.dispatchEvent(event));
  return data;
}

// The document position where `text` begins, or ends, in the first text node holding it.
function positionOf(editor: Editor, text: string, end = false): number {
  let found = -1;
  editor.state.doc.descendants((node, pos) => {
    const at = found < 0 && node.isText ? node.text!.indexOf(text) : -1;
    if (at >= 0) found = pos + at + (end ? text.length : 0);
    return found < 0;
  });
  return found;
}

// Copies or cuts from the start of the text `first` to the end of the text `last`, or all.
function copy(editor: Editor, first: string | null, last: string | null, type: 'copy' | 'cut' = 'copy') {
  if (first === null || last === null) editor.commands.selectAll();
  else editor.commands.setTextSelection({ from: positionOf(editor, first), to: positionOf(editor, last, true) });
  return clipboardEvent(editor, type);
}

describe('RichChapterEditor copy', () => {
  // The plain text is what the writer sees; the HTML carries the formatting.
  it.each([
    ['text within a paragraph', 'Smith & Sons, 5 * 3, C:\\Users, *here* end', 'Smith', 'here', 'Smith & Sons, 5 * 3, C:\\Users, here', '<em>here</em>'],
    ['a space at the end of a paragraph', 'Ends with a space&#32;\n\nNext', 'with', 'space ', 'with a space ', 'with a space </p>'],
    ['blocks of every kind', '# Title\n\nOne *a*\n\n> quoted **b**\n\n---\n\n```\nx  = 1\n```', 'Title', 'x  = 1', 'Title\n\nOne a\n\nquoted b\n\nx  = 1', '<blockquote><p>quoted <strong>b</strong></p></blockquote>'],
    ['a line break', 'one\ntwo', 'one', 'two', 'one\ntwo', '<br>'],
    ['items of a list numbered from 5', '5. five\n6. six\n7. seven', 'six', 'seven', '6. six\n7. seven', '<ol start="6"'],
    ['bullets with a nested list and a second line', '- one\n- two\n  three\n  - four', 'one', 'four', '• one\n• two\n  three\n  • four', '<ul>'],
    ['words inside a list item', '1. one *two* three', 'two', 'two', 'two', '<em>two</em>'],
    ['text inside a code block', '```\n**x** y\n```', '**x**', '**x**', '**x**', '<code>**x**</code>'],
    ['a link', 'See [the *site*](https://example.org/a_b) now.', 'See', 'now.', 'See the site now.', 'href="https://example.org/a_b">the <em>site</em></a>'],
  ])('puts %s on the clipboard as shown', (_name, initialContent, first, last, text, html) => {
    const { editor } = mount({ initialContent });
    const data = copy(editor, first, last);
    expect(data['text/plain']).toBe(text);
    expect(data['text/html']).toContain(html);
  });

  // Cut from one chapter and pasted in another, or copied within one, the formatting stays.
  it.each([
    ['italics and bold into a paragraph', 'It *was* **late**.\n\nNext', 'It', '.', 'Start end', 'end', 'Start It *was* **late**.end'],
    ['a heading, list, quote and code between paragraphs', '## Head\n\n1. one\n2. two\n\n> said\n\n```\nlet a;\n```', null, null, 'Start\n\nend', 'end',
      'Start\n\n## Head\n\n1. one\n2. two\n\n> said\n\n```\nlet a;\n```\n\nend'],
    ['lines of code into a paragraph', '```\na\nb\n```', 'a', 'b', 'Start end', 'end', 'Start a\nbend'],
    ['paragraphs into code, as their text', 'One *a*\n\nTwo', 'One', 'Two', '```\ncode\n```', 'de', '```\ncoOne a\n\nTwode\n```'],
  ])('keeps %s through a cut and a paste', (_name, source, first, last, target, before, stored) => {
    const data = copy(mount({ initialContent: source }).editor, first, last, 'cut');
    const onChange = vi.fn();
    const { editor } = mount({ initialContent: target, onChange });
    editor.commands.setTextSelection(positionOf(editor, before));
    clipboardEvent(editor, 'paste', data);
    expect(onChange).toHaveBeenLastCalledWith(stored);
    expect(needsSourceMode(stored)).toBe(false);
  });
});

// A key as the window delivers it to the editor's own key handlers.
function press(editor: Editor, key: string) {
  const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
  act(() => void editor.view.someProp('handleKeyDown', (handle) => handle(editor.view, event)));
}

describe('RichChapterEditor edits', () => {
  // Each edit stores Markdown that reopens rich as the same document.
  it.each([
    ['Backspace into an opening code block with an empty first line', '```\n\naaa\n```', 1, (e: Editor) => press(e, 'Backspace'), '<br>aaa'],
    ['Backspace into an opening code block ending in a line feed', '```\na\n\n```', 1, (e: Editor) => press(e, 'Backspace'), 'a<br>'],
    ['Backspace into code after a paragraph', 'x\n\n```\n\naaa\n```', 4, (e: Editor) => press(e, 'Backspace'), 'x\naaa'],
    ['Backspace into code after a heading', '### x\n\n```\na\n\n```', 4, (e: Editor) => press(e, 'Backspace'), '### xa<br>'],
    ['HTML of code alone pasted into a heading', '## Title', 4, (e: Editor) => void clipboardEvent(e, 'paste', { 'text/html': '<pre><code>a\nb</code></pre>' }), 'Tita\nble\n---'],
    ['HTML of paragraphs alone pasted into code', '```\ncode\n```', 3, (e: Editor) => void clipboardEvent(e, 'paste', { 'text/html': '<p>One</p><p>Two</p>' }), '```\ncoOne\n\nTwode\n```'],
    ['Markdown pasted with emphasis nested in its own kind', 'Ten', 4, (e: Editor) => void clipboardEvent(e, 'paste', { 'text/plain': ' *_x_* **__y__** ~~a ~b~ c~~ [l](u)' }), 'Ten *x* **y** ~~a b c~~ [l](u)'],
    ['an edit beside an escaped bare address', 'See https://example.org/path\\_with\\_underscores', 1, (e: Editor) => e.commands.insertContent('I '), 'I See <https://example.org/path_with_underscores>'],
    ['an edit beside an underlined heading of two lines', 'Foo\nBar\n---\n\nText', 1, (e: Editor) => e.commands.insertContent('A '), 'A Foo\nBar\n---\n\nText'],
  ])('%s keeps what the chapter says', (_name, initialContent, caret, edit, stored) => {
    const onChange = vi.fn();
    const { editor } = mount({ initialContent, onChange });
    editor.commands.setTextSelection(caret);
    edit(editor);
    expect(onChange).toHaveBeenLastCalledWith(stored);
    expect(needsSourceMode(stored)).toBe(false);
    expect(editor.schema.nodeFromJSON(readChapter(stored)).eq(editor.state.doc)).toBe(true);
  });
});

describe('RichChapterEditor cursor memory', () => {
  const key = 'marlowen:rich-cursor:book-1:chapter-1';

  it.each([
    ['a cursor past the end goes to the end of the last paragraph', { from: 9999, to: 9999 }, { from: 11, to: 11 }],
    ['a cursor before the start goes to position 1', { from: 0, to: 0 }, { from: 1, to: 1 }],
    ['a range is restored', { from: 3, to: 6 }, { from: 3, to: 6 }],
    ['a fractional position is ignored', { from: 2.5, to: 3 }, { from: 11, to: 11 }],
  ])('%s', (_name, stored, expected) => {
    localStorage.setItem(key, JSON.stringify(stored));
    expect(selection(mount().editor)).toEqual(expected);
  });

  it.each([
    ['a value that is not JSON', () => localStorage.setItem(key, '{nope')],
    ['a value without positions', () => localStorage.setItem(key, '[1,2]')],
    ['storage that cannot be read', () => vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => { throw new Error('denied'); })],
  ])('opens at the end with %s', (_name, arrange) => {
    arrange();
    expect(selection(mount().editor)).toEqual({ from: 11, to: 11 });
  });

  it('stores every selection change, ignoring a storage that refuses', () => {
    const { editor } = mount();
    editor.commands.setTextSelection({ from: 2, to: 4 });
    expect(JSON.parse(localStorage.getItem(key)!)).toEqual({ from: 2, to: 4 });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => { throw new Error('full'); });
    expect(() => editor.commands.setTextSelection(5)).not.toThrow();
  });

  it('reads the chapter-only key for the original book alone and then writes the full key', () => {
    localStorage.setItem('marlowen:rich-cursor:chapter-1', JSON.stringify({ from: 4, to: 4 }));
    expect(selection(mount({ chapterId: 'original-book:chapter-1' }).editor)).toEqual({ from: 4, to: 4 });
    expect(JSON.parse(localStorage.getItem('marlowen:rich-cursor:original-book:chapter-1')!)).toEqual({ from: 4, to: 4 });
    expect(selection(mount({ chapterId: 'other-book:chapter-1' }).editor)).toEqual({ from: 11, to: 11 });
  });
});
