import { Extension, type Editor } from '@tiptap/core';
import { Fragment, Slice } from '@tiptap/pm/model';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { needsSourceMode } from '../../needsSourceMode';

// One paragraph per line, as the text stands, so nothing is read as Markdown.
function literalSlice(editor: Editor, text: string): Slice {
  const { schema } = editor;
  const lines = text.split(/(?:\r\n?|\n)+/);
  const paragraphs = lines.map((line) => schema.nodes.paragraph.create(null, line ? schema.text(line) : null));
  return new Slice(Fragment.from(paragraphs), 1, 1);
}

function pasteMarkdown(editor: Editor, text: string): void {
  const parsed = editor.markdown?.parse(text).content ?? [];
  const only = parsed.length === 1 ? parsed[0] : undefined;
  // A single paragraph flows into the paragraph at the caret instead of splitting it in three.
  if (only?.type === 'paragraph') editor.commands.insertContent(only.content ?? []);
  else editor.commands.insertContent(text, { contentType: 'markdown' });
}

function pastePlainText(editor: Editor, text: string): void {
  if (needsSourceMode(text)) {
    editor.view.dispatch(editor.state.tr.replaceSelection(literalSlice(editor, text)).scrollIntoView());
  } else {
    pasteMarkdown(editor, text);
  }
}

/** Pastes the clipboard's plain text as Markdown, or literally when Markdown would lose some of it. */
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
          handlePaste: (_view, event) => {
            const text = event.clipboardData?.getData('text/plain');
            if (!text) return false;
            event.preventDefault();
            pastePlainText(editor, text);
            return true;
          },
        },
      }),
    ];
  },
});
