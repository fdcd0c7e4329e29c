import type { JSONContent } from '@tiptap/core';
import { describe, expect, it } from 'vitest';
import { editorExtensions } from './editorExtensions';
import { testEditor } from '../testing/testEditors';

const fromMarkdown = (markdown: string) =>
  testEditor({ extensions: editorExtensions(), content: markdown, contentType: 'markdown' });
const fromJson = (content: JSONContent) => testEditor({ extensions: editorExtensions(), content });

const paragraph = (...content: JSONContent[]): JSONContent => ({ type: 'paragraph', content });
const text = (value: string): JSONContent => ({ type: 'text', text: value });
const hardBreak: JSONContent = { type: 'hardBreak' };

describe('Markdown round trip', () => {
  // Markdown as an import or an earlier save wrote it: reading, writing and reading again keeps the document.
  it.each([
    '1\\. One',
    '12\\) Twelve',
    '1986\\. The year it began.',
    '\\# Not a heading',
    '\\###### Not a heading either',
    '\\- Not a list',
    '\\+ Not a list',
    '\\* Not a list',
    '\\> Not a quote',
    'A line  \n\\- then a dash',
    'A line  \n2\\. then a number',
    '\\---',
    '&#32;   Indented by four',
    'Tom & Jerry, 3 < 4 > 2',
    'snake\\_case and \\*stars\\* and a \\`tick\\`',
    '- \\- dash in a list',
    '> \\# hash in a quote',
    '**1. inside bold**',
    'Plain\n\n\n\n&nbsp;\n\nAfter two empty paragraphs',
  ])('keeps %j', (markdown) => {
    const first = fromMarkdown(markdown);
    const second = fromMarkdown(first.getMarkdown());
    expect(second.getJSON()).toEqual(first.getJSON());
  });

  it.each([
    'ST. JAGO’S SAILOR. That Spaniard’s mad or drunk.',
    'I. A Fast-Fish belongs to the party fast to it.\n\nII. A Loose-Fish is fair game.',
    'A. Smith came home.',
  ])('reads %j as paragraphs, as the chapter\'s Markdown means, and writes it back unchanged', (markdown) => {
    const editor = fromMarkdown(markdown);
    expect(editor.getJSON().content!.map((block) => block.type)).toEqual(markdown.split('\n\n').map(() => 'paragraph'));
    expect(editor.getMarkdown()).toBe(markdown);
  });

  // Text the writer typed: its Markdown must read back as the same paragraph.
  it.each([
    ['a numbered start', [text('1. One')]],
    ['a parenthesised number', [text('12) Twelve')]],
    ['a hash', [text('# Hash')]],
    ['a lone hash', [text('#')]],
    ['a dash', [text('- dash')]],
    ['a plus', [text('+ plus')]],
    ['a star', [text('* star')]],
    ['a quote mark', [text('> quote')]],
    ['a rule', [text('---')]],
    ['a spaced rule', [text('--- ---')]],
    ['a letter marker', [text('A. Smith came home.')]],
    ['a roman numeral marker', [text('iv) The fourth')]],
    ['two capitals as a marker', [text('OK. Fine.')]],
    ['a table delimiter row after a break', [text('Ship | Captain'), hardBreak, text('--- | ---')]],
    ['a one-column delimiter row after a break', [text('Ship'), hardBreak, text('| ---')]],
    ['four leading spaces', [text('    indented')]],
    ['a leading tab', [text('\tindented')]],
    ['a setext underline after a break', [text('Title'), hardBreak, text('===')]],
    ['a dash rule after a break', [text('Title'), hardBreak, text('--')]],
    ['a number after a break', [text('First'), hardBreak, text('1. second')]],
    ['a fence', [text('```')]],
  ])('keeps a typed paragraph with %s', (_name, content) => {
    const doc: JSONContent = { type: 'doc', content: [paragraph(...content)] };
    const written = fromJson(doc).getMarkdown();
    expect(fromMarkdown(written).getJSON()).toEqual(doc);
  });

  it.each(['Chapter #', 'Chapter ##', '#', 'C# and F#'])('keeps a typed heading %j', (title) => {
    const doc: JSONContent = { type: 'doc', content: [{ type: 'heading', attrs: { level: 2 }, content: [text(title)] }] };
    const written = fromJson(doc).getMarkdown();
    expect(fromMarkdown(written).getJSON()).toEqual(doc);
  });
});
