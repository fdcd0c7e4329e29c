import { Paragraph } from '@tiptap/extension-paragraph';
import { escapeLineStarts } from '../escapeLineStarts';

/** The kit's paragraph, writing Markdown that reads back as the same paragraph. */
export const ParagraphMarkdown = Paragraph.extend({
  renderMarkdown(node, helpers, context) {
    const rendered = this.parent?.(node, helpers, context) ?? '';
    return escapeLineStarts(rendered);
  },
});
