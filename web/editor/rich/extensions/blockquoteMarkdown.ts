import { Blockquote } from '@tiptap/extension-blockquote';
import type { JSONContent } from '@tiptap/core';

// An empty paragraph is written as nothing, and a quote drops blank lines at its ends.
const EMPTY_PARAGRAPH = '&nbsp;';

/**
 * The kit's blockquote, reading a quote with nothing in it (a lone ">") as a quote of one empty
 * paragraph, as the schema allows, and writing every line of its blocks as it stands: only an
 * empty line is a bare ">", so spaces inside code and no-break spaces are kept.
 */
export const BlockquoteMarkdown = Blockquote.extend({
  parseMarkdown: (token, helpers) => {
    // Blank lines between the quote's blocks show as nothing; read as empty paragraphs they would
    // be written as ones that show.
    const content: JSONContent[] = helpers.parseChildren(token.tokens ?? []);
    if (content.length === 0) content.push({ type: 'paragraph', content: [] });
    return helpers.createNode('blockquote', undefined, content);
  },
  renderMarkdown(node, helpers) {
    const children = node.content ?? [];
    return children
      .map((child, index) => {
        const markdown = helpers.renderChild?.(child, index) ?? '';
        const text = markdown === '' && children.length > 1 ? EMPTY_PARAGRAPH : markdown;
        return text.split('\n').map((line) => (line === '' ? '>' : `> ${line}`)).join('\n');
      })
      .join('\n>\n');
  },
});
