import type { JSONContent } from '@tiptap/core';
import { describe, expect, it } from 'vitest';
import { editorExtensions } from './editorExtensions';
import { testEditor } from '../testing/testEditors';

// Pieces of text that Markdown reads as syntax somewhere at the start of a line.
const FRAGMENTS = [
  '1.', '2)', '1986.', 'A.', 'iv)', 'OK.', 'Mr.', '#', '#a', '-', '- -', '+', '*', '***', '>', '=', '==', '---',
  '| --- |', ':---', '---|', 'x|y', '`', '```', '~', '_', '[', ']', '[a]: b', '!', '<', '<div>', '&', '&amp;',
  '&#32;', '\\', 'x:', '"', 'a', 'b c', ' ', '    ',
];

// A small deterministic generator, so a failure names the same text on every run.
function generator(seed: number) {
  let state = seed;
  const next = () => (state = (state * 1664525 + 1013904223) >>> 0) / 2 ** 32;
  const pick = <T,>(list: readonly T[]) => list[Math.floor(next() * list.length)];
  const line = () => {
    const words = Array.from({ length: 1 + Math.floor(next() * 4) }, () => pick(FRAGMENTS) + (next() < 0.5 ? ' ' : ''));
    return words.join('').trimEnd().replace(/^\s+(?=\S)/, (space) => (next() < 0.5 ? '' : space));
  };
  return { next, line };
}

function paragraphOf(lines: string[]): JSONContent {
  return { type: 'paragraph', content: lines.flatMap((text, i) => (i ? [{ type: 'hardBreak' }, { type: 'text', text }] : [{ type: 'text', text }])) };
}

const WRAPPERS: Array<(p: JSONContent) => JSONContent> = [
  (p) => p,
  (p) => ({ type: 'blockquote', content: [p] }),
  (p) => ({ type: 'bulletList', content: [{ type: 'listItem', content: [p] }, { type: 'listItem', content: [p] }] }),
  (p) => ({ type: 'orderedList', attrs: { start: 9, type: null }, content: [{ type: 'listItem', content: [p] }, { type: 'listItem', content: [p] }] }),
];

describe('Markdown round trip of typed text', () => {
  it('keeps paragraphs of risky fragments, with line breaks, in quotes and list items', () => {
    const { next, line } = generator(29);
    const editor = testEditor({ extensions: editorExtensions() });
    const changed: string[] = [];
    for (let i = 0; i < 1500 && changed.length < 5; i += 1) {
      const lines = Array.from({ length: 1 + Math.floor(next() * 3) }, line).filter((text) => text.trim() !== '');
      if (lines.length === 0) continue;
      const doc: JSONContent = { type: 'doc', content: [WRAPPERS[Math.floor(next() * WRAPPERS.length)](paragraphOf(lines))] };
      editor.commands.setContent(doc);
      const markdown = editor.getMarkdown();
      editor.commands.setContent(markdown, { contentType: 'markdown' });
      if (JSON.stringify(editor.getJSON()) !== JSON.stringify(doc)) changed.push(JSON.stringify(markdown));
    }
    expect(changed).toEqual([]);
  }, 30000);
});
