import type { Editor, JSONContent } from '@tiptap/core';
import type { Fragment, Node as ProseMirrorNode, Slice } from '@tiptap/pm/model';

// Whether a block open at both ends of a slice only wraps what was copied: a quote, a list
// item, or a list of one item.
const wrapsCopy = (block: ProseMirrorNode) =>
  ['blockquote', 'listItem'].includes(block.type.name) || (/List$/.test(block.type.name) && block.childCount === 1);

// The blocks a slice holds, without the blocks around them that are open at both its ends and
// hold nothing else: a copy inside one list item is its text, not a list.
function innermost(slice: Slice): Fragment {
  let { content, openStart, openEnd } = slice;
  while (content.childCount === 1 && openStart > 0 && openEnd > 0 && wrapsCopy(content.firstChild!)) {
    content = content.firstChild!.content;
    openStart -= 1;
    openEnd -= 1;
  }
  return content;
}

/**
 * The Markdown of a copied or cut slice, for the clipboard's plain text: pasted into the rich
 * editor it reads back with its formatting, and every other program gets the Markdown. Text
 * inside one text block is written as a paragraph's text, and code as it stands.
 */
export function sliceMarkdown(editor: Editor, slice: Slice): string {
  const content = innermost(slice);
  const only = content.childCount === 1 ? content.firstChild! : null;
  if (only?.type.spec.code) return only.textContent;
  const blocks = (only?.isTextblock ? [{ type: 'paragraph', content: only.content.toJSON() ?? [] }] : content.toJSON() ?? []) as JSONContent[];
  return editor.markdown!.serialize({ type: 'doc', content: blocks });
}
