import type { Editor } from '@tiptap/core';
import { describe, expect, it } from 'vitest';
import { chapterMarkdownWriter } from './chapterMarkdown';
import { editorExtensions } from './editorExtensions';
import { testEditor } from '../testing/testEditors';

const CHAPTER = [
  '# Heading', 'Plain *em* and **strong** with a [link](https://x.y "t").', '', '', '',
  '- one\n- two\n\n  more', '1. first\n2. second', '> quoted\n>\n> twice', '```js\ncode\n```', '---',
  '1\\. escaped', 'line  \nbreak', '&nbsp;', '- first list', '* second list', '- third list',
].join('\n\n');

// Removes the first of the three lists in a row, which changes the markers of both after it.
function removeFirstOfThreeLists(editor: Editor) {
  editor.state.doc.forEach((block, offset) => {
    if (block.textContent === 'first list') editor.commands.deleteRange({ from: offset, to: offset + block.nodeSize });
  });
}

// Types into the first empty paragraph, which changes how the empty one after it is written.
function fillFirstEmptyParagraph(editor: Editor) {
  let at = -1;
  editor.state.doc.forEach((block, offset) => {
    if (at < 0 && block.type.name === 'paragraph' && block.childCount === 0) at = offset + 1;
  });
  editor.commands.insertContentAt(at, 'filled');
}

function editorWith(markdown: string) {
  return testEditor({ extensions: editorExtensions(), content: markdown, contentType: 'markdown' });
}

describe('chapterMarkdownWriter', () => {
  it.each(['', '\n\n\n\n', CHAPTER])('writes what the Markdown extension writes for %j', (markdown) => {
    const editor = editorWith(markdown);
    expect(chapterMarkdownWriter()(editor)).toBe(editor.getMarkdown());
  });

  // White space is the writer's text too; only a chapter of empty paragraphs is stored as no text.
  it.each([
    ['\n\n&nbsp;\n\n&nbsp;', ''],
    ['&#160;', '&#160;'],
    ['&nbsp;&nbsp;', '&nbsp;&nbsp;'],
    ['\u2003', '&#8195;'],
    ['a\n\n\uFEFF', 'a\n\n&#65279;'],
  ])('writes the chapter %j as %j', (markdown, expected) => {
    const editor = editorWith(markdown);
    expect(chapterMarkdownWriter()(editor)).toBe(expected);
    expect(editorWith(expected).state.doc.textContent).toBe(editor.state.doc.textContent);
  });

  it('stays equal to a full serialisation through edits that change neighbours', () => {
    const editor = editorWith(CHAPTER);
    const write = chapterMarkdownWriter();
    write(editor);
    const edits: Array<(e: Editor) => void> = [
      (e) => e.commands.insertContentAt(3, 'X'),
      fillFirstEmptyParagraph,
      fillFirstEmptyParagraph,
      (e) => e.commands.setTextSelection(1),
      (e) => e.commands.splitBlock(),
      (e) => e.commands.splitBlock(),
      (e) => e.commands.insertContentAt(e.state.doc.content.size - 2, ' tail'),
      (e) => e.commands.deleteRange({ from: 1, to: 20 }),
      (e) => e.commands.insertContentAt(1, '1. typed'),
      removeFirstOfThreeLists,
      (e) => e.commands.selectAll(),
      (e) => e.commands.deleteSelection(),
    ];
    for (const edit of edits) {
      edit(editor);
      expect(write(editor)).toBe(editor.getMarkdown());
    }
  });
});
