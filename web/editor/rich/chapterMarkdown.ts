import type { Editor, JSONContent } from '@tiptap/core';
import type { Node as ProseMirrorNode } from '@tiptap/pm/model';

interface BlockMarkdown {
  afterEmptyParagraph: boolean;
  markdown: string;
  blank: boolean;
}

// An empty paragraph after another empty one is written as "&nbsp;"; nothing else about a
// top-level block's Markdown depends on its neighbours.
const isEmptyParagraph = (node: ProseMirrorNode | null) => node?.type.name === 'paragraph' && node.childCount === 0;

// The test the Markdown extension applies to a whole document. Blocks are joined by blank lines,
// so the whole is blank exactly when every block is.
const isBlankOutput = (markdown: string) => markdown.replace(/&nbsp;/g, '').replace(/\u00A0/g, '').trim() === '';

/**
 * Writes the whole chapter's Markdown exactly as the Markdown extension does, reusing the text of
 * every top-level block that is unchanged since the last call. Document nodes are immutable, so an
 * unchanged block is the same object from one transaction to the next.
 */
export function chapterMarkdownWriter(): (editor: Editor) => string {
  const written = new WeakMap<ProseMirrorNode, BlockMarkdown>();
  const renderBlock = (editor: Editor, block: ProseMirrorNode, previous: ProseMirrorNode | null, index: number) => {
    const siblings: JSONContent[] = [];
    if (previous) siblings[index - 1] = previous.toJSON() as JSONContent;
    siblings[index] = block.toJSON() as JSONContent;
    return editor.markdown!.renderNodeToMarkdown(siblings[index], { type: 'doc', content: siblings }, index, 0);
  };
  return (editor) => {
    const pieces: string[] = [];
    let blank = true;
    let previous: ProseMirrorNode | null = null;
    editor.state.doc.forEach((block, _offset, index) => {
      const afterEmptyParagraph = isEmptyParagraph(previous);
      let entry = written.get(block);
      if (!entry || entry.afterEmptyParagraph !== afterEmptyParagraph) {
        const markdown = renderBlock(editor, block, previous, index);
        entry = { afterEmptyParagraph, markdown, blank: isBlankOutput(markdown) };
        written.set(block, entry);
      }
      pieces.push(entry.markdown);
      blank &&= entry.blank;
      previous = block;
    });
    return blank ? '' : pieces.join('\n\n');
  };
}
