import type { Editor, JSONContent } from '@tiptap/core';
import { Slice, type Node as ProseMirrorNode } from '@tiptap/pm/model';
import { TextSelection } from '@tiptap/pm/state';
import { Marked } from 'marked';
import { describe, expect, it } from 'vitest';
import { chapterMarkedOptions } from '../markdownOptions';
import { needsSourceMode } from '../needsSourceMode';
import { testEditor } from '../testing/testEditors';
import { chapterMarkdownWriter } from './chapterMarkdown';
import { readChapter } from './chapterReading';
import { editorExtensions } from './editorExtensions';
import { RichPaste } from './extensions/richPaste';

// Words and punctuation a writer puts next to formatting, and characters Markdown reads as syntax.
// Thousands of generated documents each: their time follows the machine's load, so the bound only
// catches a hang.
const GENERATED_SUITE_TIMEOUT = 600_000;

const WORDS = [
  'friend', 'foes', 'end', 'ing', 'a', 'Ishmael', 'whale', '(s)', '“quoted”', '‘single’', '"plain"', "'tis", 'end.', 'ing,',
  '—', '–', '…', '...', '!', '?', ';', ':', '-', '--', '(', ')', '[', ']', '*', '**', '_', '__', '~', '~~', '`', '```', '<',
  '>', '&', '&amp;', '&rsquo;', '\\', '#', '1.', '2)', '+', '|', '=', '$', '%', '/', '@', 'x@y.z', 'www.pequod.com',
  'http://a.b', '\u00A0', '\u2003', '\u3000', '\uFEFF', '\t', 'é', 'ß', '😀', '12', '½', '[a](b)', '[]()', '[x]', '](',
];
const HREFS = ['', 'https://x.y', 'https://x.y/a(b)c', 'https://x.y/a b', 'https://x.y/a)b', 'mailto:a@b.c', '#top', 'a\\b', 'https://x.y/<c>'];
const TITLES = [null, 'A title', 'With "quotes"', 'Back\\slash'];
const CODE_LINES = ['let a = 1;', '```', '````', '~~~', '  indented', '', '`tick`', '# not a heading', '- not a list', '\tTab'];

function generator(seed: number) {
  let state = seed;
  const next = () => (state = (state * 1664525 + 1013904223) >>> 0) / 2 ** 32;
  const chance = (p: number) => next() < p;
  const pick = <T,>(list: readonly T[]): T => list[Math.floor(next() * list.length)];
  const count = (max: number) => 1 + Math.floor(next() * max);

  const marks = (): JSONContent['marks'] => {
    if (chance(0.1)) return [{ type: 'code' }];
    const chosen: NonNullable<JSONContent['marks']> = [];
    if (chance(0.3)) chosen.push({ type: 'bold' });
    if (chance(0.3)) chosen.push({ type: 'italic' });
    if (chance(0.15)) chosen.push({ type: 'strike' });
    if (chance(0.1)) chosen.push({ type: 'link', attrs: { href: pick(HREFS), title: pick(TITLES) } });
    return chosen;
  };
  const inline = (breaks: boolean, inList: boolean): JSONContent[] => {
    const content: JSONContent[] = [];
    for (let i = count(8); i > 0; i -= 1) {
      if (breaks && chance(0.08)) content.push({ type: 'hardBreak' });
      const text = Array.from({ length: count(3) }, () => pick(WORDS)).join(chance(0.5) ? '' : ' ') + (chance(0.3) ? ' ' : '');
      const chosen = marks();
      const code = chosen?.some((mark) => mark.type === 'code');
      content.push({ type: 'text', text: code && inList ? text.replace(/\t/g, ' ') : text, marks: chosen });
    }
    if (breaks && chance(0.05)) content.push({ type: 'hardBreak' });
    return content;
  };
  const paragraph = (inList: boolean): JSONContent => ({ type: 'paragraph', content: inline(true, inList) });
  const heading = (inList: boolean): JSONContent =>
    ({ type: 'heading', attrs: { level: count(6) }, content: chance(0.05) ? [] : inline(true, inList) });
  const quoted = (depth: number, inList: boolean): JSONContent[] =>
    Array.from({ length: count(2) }, () => (chance(0.1) ? { type: 'paragraph' } : block(depth + 1, inList)));
  // Inside a list item the reader turns every tab into spaces, in code too, where no escape helps.
  const codeBlock = (inList: boolean): JSONContent => {
    const text = Array.from({ length: count(4) }, () => pick(CODE_LINES)).join('\n').replace(/\t/g, inList ? ' ' : '\t');
    const language = chance(0.3) ? pick(['js', 'text', 'c++']) : null;
    return { type: 'codeBlock', attrs: { language }, content: text ? [{ type: 'text', text }] : [] };
  };
  const list = (depth: number): JSONContent => {
    const ordered = chance(0.4);
    // Empty paragraphs stand anywhere in an item, as the writer leaves them.
    const inner = () => (chance(0.2) ? { type: 'paragraph' } : block(depth + 1, true));
    const items = Array.from({ length: count(3) }, () => ({
      type: 'listItem',
      content: [chance(0.1) ? { type: 'paragraph' } : paragraph(true), ...Array.from({ length: Math.floor(next() * 3) }, inner)],
    }));
    const start = chance(0.05) ? 999_999_990 + Math.floor(next() * 10) : Math.floor(next() * 12);
    return ordered
      ? { type: 'orderedList', attrs: { start }, content: items }
      : { type: 'bulletList', content: items };
  };
  function block(depth = 0, inList = false): JSONContent {
    const roll = next();
    if (depth > 2 || roll < 0.4) return paragraph(inList);
    if (roll < 0.5) return heading(inList);
    if (roll < 0.6) return { type: 'blockquote', content: quoted(depth, inList) };
    if (roll < 0.8) return list(depth);
    if (roll < 0.9) return codeBlock(inList);
    return { type: 'horizontalRule' };
  }
  // Empty paragraphs between blocks: between two lists, after a list, at the chapter's end.
  const doc = (): JSONContent => ({
    type: 'doc',
    content: Array.from({ length: count(4) }, () => [
      ...Array.from({ length: chance(0.3) ? count(2) : 0 }, () => ({ type: 'paragraph' })),
      block(),
    ]).flat().concat(chance(0.1) ? [{ type: 'paragraph' }] : []),
  });
  return { doc, next };
}

// What the writer sees of a document: its blocks, their attributes and every character with its
// marks. Bold, italic and links do not show on white space.
function visible(node: ProseMirrorNode): unknown {
  if (node.isText) {
    return [...node.text!].map((char) => {
      const marks = node.marks.filter((mark) => !/\s/.test(char) || ['strike', 'code'].includes(mark.type.name));
      return `${char}${marks.map((mark) => `${mark.type.name}${mark.attrs.href ?? ''}${mark.attrs.title ?? ''}`).sort().join(',')}`;
    });
  }
  const children: unknown[] = [];
  node.forEach((child) => {
    const shown = visible(child);
    if (child.isText) children.push(...(shown as unknown[]));
    else children.push(shown);
  });
  const { start, level, language } = node.attrs;
  return { type: node.type.name, start, level, language, children };
}

describe('Markdown round trip of what a writer makes', () => {
  it('reads back every document as written and writes it again unchanged', () => {
    const { doc } = generator(20261216);
    const editor = testEditor({ extensions: editorExtensions() });
    const { schema, markdown } = editor;
    const changed: string[] = [];
    const cases = 10000;
    for (let i = 0; i < cases && changed.length < 5; i += 1) {
      const written = schema.nodeFromJSON(doc());
      const first = markdown!.serialize(written.toJSON());
      let second = '';
      let same = false;
      try {
        const read = schema.nodeFromJSON(markdown!.parse(first));
        read.check();
        second = markdown!.serialize(read.toJSON());
        same = second === first && JSON.stringify(visible(read)) === JSON.stringify(visible(written));
      } catch (error) {
        second = String(error);
      }
      if (!same || needsSourceMode(first)) changed.push(`${i}: ${JSON.stringify(first)}\n -> ${JSON.stringify(second)}`);
    }
    expect(changed).toEqual([]);
  }, GENERATED_SUITE_TIMEOUT);
});

// Markdown as other tools write it: lines of every block form, fences indented under paragraphs,
// quotes and items, loose lists, setext headings, links in links, character references.
const LINES = [
  'Text and *more*', 'a **b** c', '', '', '  ```', '   ```', '```js', '~~~', '> ```', '>  ```', '  code line', '    indented',
  '- item', '  - nested', '- [link](x)', '1. one', '2) two', '1234567890. big', '> quote', '>', '# Heading', 'Title', '===', '---',
  '[a [b](c)](d)', '[](x)', '[\\[a\\](b)](x)', '[[]()](url)', '[x](<>)[y](z)', '[x]()', 'a&#10;b', '&nbsp;', '&#32;x', '&amp; &copy;',
  '<em>e</em> <strong>s</strong>', 'line<br>break', '  two spaces  ', 'tab\there', '***', '- ', '   - deep', '\\- escaped',
];

function otherToolsChapters(count: number): string[] {
  const { next } = generator(20261217);
  return Array.from({ length: count }, () =>
    Array.from({ length: 2 + Math.floor(next() * 9) }, () => LINES[Math.floor(next() * LINES.length)]).join('\n'));
}

// Every character that shows, white space aside: marked's rendering read by the page's HTML parser.
const renderer = new Marked({ ...chapterMarkedOptions });
const shownCharacters = (markdown: string) =>
  new DOMParser().parseFromString(renderer.parse(markdown) as string, 'text/html').body.textContent!.replace(/\s+/g, '');

describe('Markdown from other tools', () => {
  it('opens rich only where the document holds every character the Markdown shows, and keeps it through a save', () => {
    const faults: string[] = [];
    let rich = 0;
    const chapters = otherToolsChapters(1500);
    for (const chapter of chapters) {
      if (faults.length >= 5 || needsSourceMode(chapter)) continue;
      rich += 1;
      // As the rich editor opens it and saves it after the first edit.
      const editor = testEditor({ extensions: editorExtensions(), content: readChapter(chapter) });
      const read = editor.state.doc;
      const written = chapterMarkdownWriter()(editor);
      const again = editor.schema.nodeFromJSON(readChapter(written));
      editor.destroy();
      if (read.textContent.replace(/\s+/g, '') !== shownCharacters(chapter)) faults.push(`shown: ${JSON.stringify(chapter)}`);
      else if (!again.eq(read) || needsSourceMode(written)) faults.push(`saved: ${JSON.stringify(chapter)} -> ${JSON.stringify(written)}`);
    }
    expect(faults).toEqual([]);
    // Most of them still open rich.
    expect(rich).toBeGreaterThan(chapters.length / 2);
  }, GENERATED_SUITE_TIMEOUT);
});

function paste(editor: Editor, text: string): void {
  const event = { clipboardData: { getData: (type: string) => (type === 'text/plain' ? text : '') }, preventDefault: () => {} };
  editor.view.someProp('handlePaste', (handle) => handle(editor.view, event as unknown as ClipboardEvent, Slice.empty));
}

describe('Pastes of what a writer makes', () => {
  it('keeps every pasted document, with line breaks at its ends, through a save', () => {
    const { doc, next } = generator(20261218);
    const editor = testEditor({ element: document.createElement('div'), extensions: [...editorExtensions(), RichPaste] });
    const faults: string[] = [];
    for (let i = 0; i < 300 && faults.length < 5; i += 1) {
      const copied = editor.markdown!.serialize(editor.schema.nodeFromJSON(doc()).toJSON());
      const text = `${['', '\n', '\r\n'][Math.floor(next() * 3)]}${copied}${['', '\n'][Math.floor(next() * 2)]}`;
      editor.commands.setContent({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'First line.' }] }] });
      editor.commands.setTextSelection(12);
      paste(editor, text);
      const stored = editor.markdown!.serialize(editor.getJSON());
      const reopened = editor.schema.nodeFromJSON(editor.markdown!.parse(stored));
      const pastedText = editor.schema.nodeFromJSON(editor.markdown!.parse(copied)).textContent;
      if (!reopened.eq(editor.state.doc) || !editor.state.doc.textContent.includes(pastedText) || needsSourceMode(stored)) {
        faults.push(`${JSON.stringify(text)} -> ${JSON.stringify(stored)}`);
      }
    }
    expect(faults).toEqual([]);
  }, GENERATED_SUITE_TIMEOUT);
});

// Keys as the window hands them to the editor's own key handlers; what no handler takes, the web
// view does itself: a character is typed, Backspace and Delete take one away.
const KEYS = [
  'Backspace', 'Backspace', 'Delete', 'Enter', 'Shift-Enter', 'Tab', 'Shift-Tab', 'Mod-b', 'Mod-i', 'Mod-z',
  ' ', 'x', '*', '#', '-', '1', '.', '>', '`', '~', '\\', '_',
];

function pressKey(editor: Editor, chord: string): void {
  const { view } = editor;
  const key = chord.replace(/^(?:Shift|Mod)-/, '');
  const event = new KeyboardEvent('keydown', {
    key, shiftKey: chord.startsWith('Shift-'), ctrlKey: chord.startsWith('Mod-'), bubbles: true, cancelable: true,
  });
  if (view.someProp('handleKeyDown', (handle) => handle(view, event)) || chord.length > 1 && !['Backspace', 'Delete'].includes(chord)) return;
  const { from, to, empty } = view.state.selection;
  if (key.length === 1) {
    if (!view.someProp('handleTextInput', (handle) => handle(view, from, to, key, () => view.state.tr.insertText(key, from, to)))) {
      view.dispatch(view.state.tr.insertText(key, from, to));
    }
    return;
  }
  const [start, end] = !empty ? [from, to] : key === 'Backspace' ? [from - 1, from] : [from, from + 1];
  const $start = view.state.doc.resolve(Math.max(0, start));
  if ($start.parent.isTextblock && $start.sameParent(view.state.doc.resolve(Math.min(view.state.doc.content.size, end)))) {
    view.dispatch(view.state.tr.delete(start, end));
  }
}

describe('Edits through the editor\'s keys', () => {
  it('saves every edited document so that it reopens the same', () => {
    const { doc, next } = generator(20261219);
    const editor = testEditor({ element: document.createElement('div'), extensions: [...editorExtensions(), RichPaste] });
    const write = chapterMarkdownWriter();
    const faults: string[] = [];
    for (let i = 0; i < 400 && faults.length < 5; i += 1) {
      const opened = write(testEditor({ extensions: editorExtensions(), content: doc() }));
      if (needsSourceMode(opened)) continue;
      editor.commands.setContent(readChapter(opened));
      const keys: string[] = [];
      for (let edit = 0; edit < 6; edit += 1) {
        const size = editor.state.doc.content.size;
        const anchor = TextSelection.near(editor.state.doc.resolve(Math.floor(next() * (size + 1))));
        const head = next() < 0.2 ? TextSelection.near(editor.state.doc.resolve(Math.floor(next() * (size + 1)))) : anchor;
        editor.view.dispatch(editor.state.tr.setSelection(TextSelection.between(anchor.$head, head.$head)));
        keys.push(`${editor.state.selection.from}-${editor.state.selection.to} ${KEYS[Math.floor(next() * KEYS.length)]}`);
        pressKey(editor, keys[keys.length - 1].split(' ')[1]);
      }
      const stored = write(editor);
      const reopened = editor.schema.nodeFromJSON(readChapter(stored));
      if (JSON.stringify(visible(reopened)) !== JSON.stringify(visible(editor.state.doc)) || needsSourceMode(stored)) {
        faults.push(`${JSON.stringify(opened)} ${keys.join(', ')} -> ${JSON.stringify(stored)}`);
      }
    }
    expect(faults).toEqual([]);
  }, GENERATED_SUITE_TIMEOUT);
});
