import type { Editor, JSONContent } from '@tiptap/core';
import type { Node as ProseMirrorNode } from '@tiptap/pm/model';

interface BlockMarkdown {
  previous: ProseMirrorNode | null;
  previousMarkdown: string;
  json: JSONContent;
  markdown: string;
}

// A chapter of empty paragraphs only is stored as no text. The Markdown extension tests its output
// instead, which also counts a paragraph of no-break or other Unicode spaces as empty and so would
// store the writer's text as nothing.
const isEmptyBlock = (block: ProseMirrorNode) => block.type.name === 'paragraph' && block.childCount === 0;

/**
 * Writes the whole chapter's Markdown as the Markdown extension does, reusing the text of
 * every top-level block that is unchanged since the last call. Document nodes are immutable, so an
 * unchanged block is the same object from one transaction to the next. A block's Markdown also
 * depends on the block before it (an empty paragraph after an empty one, a list's marker after a
 * list), so it is reused only while that block and its Markdown are unchanged too.
 */
export function chapterMarkdownWriter(): (editor: Editor) => string {
  const written = new WeakMap<ProseMirrorNode, BlockMarkdown>();
  const renderBlock = (editor: Editor, json: JSONContent, previous: JSONContent | null, index: number) => {
    const siblings: JSONContent[] = [];
    if (previous) siblings[index - 1] = previous;
    siblings[index] = json;
    return editor.markdown!.renderNodeToMarkdown(json, { type: 'doc', content: siblings }, index, 0);
  };
  return (editor) => {
    const pieces: string[] = [];
    let blank = true;
    let previous: ProseMirrorNode | null = null;
    let previousEntry: BlockMarkdown | null = null;
    editor.state.doc.forEach((block, _offset, index) => {
      const previousMarkdown = previousEntry?.markdown ?? '';
      let entry = written.get(block);
      if (!entry || entry.previous !== previous || entry.previousMarkdown !== previousMarkdown) {
        const json = block.toJSON() as JSONContent;
        const markdown = renderBlock(editor, json, previousEntry?.json ?? null, index);
        entry = { previous, previousMarkdown, json, markdown };
        written.set(block, entry);
      }
      pieces.push(entry.markdown);
      blank &&= isEmptyBlock(block);
      previous = block;
      previousEntry = entry;
    });
    return blank ? '' : pieces.join('\n\n');
  };
}
