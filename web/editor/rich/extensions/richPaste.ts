import { Extension, type Editor, type JSONContent } from '@tiptap/core';
import { Fragment, Slice, type Node as ProseMirrorNode } from '@tiptap/pm/model';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { needsSourceMode } from '../../needsSourceMode';
import { takeChapterReading } from '../chapterReading';
import { visibleText } from '../visibleText';
import { pasteWithNotice } from './pasteNotice';

// One paragraph per line, as the text stands, so nothing is read as Markdown.
function literalSlice(editor: Editor, text: string): Slice {
  const { schema } = editor;
  const lines = text.split(/(?:\r\n?|\n)+/);
  const paragraphs = lines.map((line) => schema.nodes.paragraph.create(null, line ? schema.text(line) : null));
  return new Slice(Fragment.from(paragraphs), 1, 1);
}

function pasteLiterally(editor: Editor, text: string): void {
  editor.view.dispatch(editor.state.tr.replaceSelection(literalSlice(editor, text)).scrollIntoView());
}

// A code block holds its text as it stands, line breaks included; Markdown means nothing there.
function selectionInCode(editor: Editor): boolean {
  const { $from, $to } = editor.state.selection;
  return $from.sameParent($to) && Boolean($from.parent.type.spec.code);
}

function pasteIntoCode(editor: Editor, text: string): void {
  editor.view.dispatch(editor.state.tr.insertText(text.replace(/\r\n?/g, '\n')).scrollIntoView());
}

// Whether a document keeps anything of the pasted text: some text, a rule or a line break.
function keepsSomething(doc: ProseMirrorNode): boolean {
  let kept = false;
  doc.descendants((node) => {
    kept ||= node.isLeaf;
    return !kept;
  });
  return kept;
}

// The Markdown reading of the text as the editor's nodes; null when it keeps nothing of the text (an empty link, a paragraph of white space,
// a lone quote or list marker) or holds what the schema refuses, so the text goes in literally
// instead of vanishing or failing.
function readMarkdown(editor: Editor, text: string): ProseMirrorNode | null {
  let doc: ProseMirrorNode;
  try {
    // The reading the paste's mode test checked.
    doc = editor.schema.nodeFromJSON(takeChapterReading(text));
    doc.check();
  } catch {
    return null;
  }
  return keepsSomething(doc) ? doc : null;
}

// One line break at either end of the text, with no blank line: Markdown drops it, and a pasted
// paragraph would run on into the text beside the caret.
const LEADING_BREAK = /^[ \t]*(?:\r\n?|\n)(?![ \t]*(?:\r\n?|\n))/;
const TRAILING_BREAK = /(?<!(?:\r\n?|\n)[ \t]*)(?:\r\n?|\n)[ \t]*$/;

// A single paragraph's content, with a line break kept at either end of the text.
function flowingContent(paragraph: ProseMirrorNode, text: string): JSONContent[] {
  const content = (paragraph.content.toJSON() ?? []) as JSONContent[];
  if (LEADING_BREAK.test(text)) content.unshift({ type: 'hardBreak' });
  if (TRAILING_BREAK.test(text)) content.push({ type: 'hardBreak' });
  return content;
}

function pasteMarkdown(editor: Editor, text: string): void {
  const doc = readMarkdown(editor, text);
  const only = doc?.childCount === 1 ? doc.firstChild : null;
  if (!doc) pasteLiterally(editor, text);
  // A single paragraph flows into the paragraph at the caret instead of splitting it in three.
  else if (only?.type.name === 'paragraph') editor.commands.insertContent(flowingContent(only, text));
  else editor.commands.insertContent(doc.toJSON());
}

function pastePlainText(editor: Editor, text: string): void {
  if (selectionInCode(editor)) pasteIntoCode(editor, text);
  // White space alone has no Markdown reading that keeps it.
  else if (text.trim() === '' || needsSourceMode(text)) pasteLiterally(editor, text);
  else pasteMarkdown(editor, text);
}

// The clipboard's HTML as a rich editor puts it there, beside the text as the writer saw it: the
// formatting of a copy or cut within or between chapters travels in it.
const FROM_RICH_EDITOR = /<[^>]*\sdata-pm-slice=/;

// As the view pastes the slice it read from the clipboard's HTML: a single closed block replaces
// the selection whole.
function pasteSlice(editor: Editor, slice: Slice): void {
  const { tr } = editor.state;
  const single = slice.openStart === 0 && slice.openEnd === 0 && slice.content.childCount === 1 ? slice.content.firstChild : null;
  editor.view.dispatch((single ? tr.replaceSelectionWith(single, false) : tr.replaceSelection(slice)).scrollIntoView().setMeta('paste', true));
}

/**
 * Pastes a copy from a rich editor with its formatting, and other plain text as Markdown, or
 * literally when Markdown would lose some of it. A code block takes the text alone.
 */
export const RichPaste = Extension.create({
  name: 'richPaste',
  // Ahead of the kit's own paste handlers (the ordered list has one for plain text).
  priority: 1000,
  addProseMirrorPlugins() {
    const editor = this.editor;
    return [
      new Plugin({
        key: new PluginKey('richPaste'),
        props: {
          handlePaste: (_view, event, slice) => {
            const data = event.clipboardData;
            const inCode = selectionInCode(editor);
            const text = data?.getData('text/plain') || (inCode ? visibleText(slice) : '');
            const rich = !inCode && FROM_RICH_EDITOR.test(data?.getData('text/html') ?? '');
            if (!text && !rich) return false;
            event.preventDefault();
            pasteWithNotice(editor, text.length, () => (rich ? pasteSlice(editor, slice) : pastePlainText(editor, text)));
            return true;
          },
        },
      }),
    ];
  },
});
