import { Heading } from '@tiptap/extension-heading';

// A heading whose text ends in a run of "#" after a space would lose that run as a closing sequence.
const CLOSING_SEQUENCE = /([ \t])(#+[ \t]*)$/;

/** The kit's heading, writing Markdown that reads back with the same text. */
export const HeadingMarkdown = Heading.extend({
  renderMarkdown(node, helpers, context) {
    const rendered = this.parent?.(node, helpers, context) ?? '';
    return rendered.replace(CLOSING_SEQUENCE, '$1\\$2');
  },
});
