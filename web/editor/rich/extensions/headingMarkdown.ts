import { Heading } from '@tiptap/extension-heading';
import { inlineMarkdown } from '../inlineMarkdown';

// A heading whose text ends in a run of "#" after a space would lose that run as a closing sequence.
const CLOSING_SEQUENCE = /([ \t])(#+[ \t]*)$/;

// The reader trims a heading's text.
const keepLeadingSpace = (markdown: string) => markdown.replace(/^[ \t]/, (space) => `&#${space.charCodeAt(0)};`);

/** The kit's heading, writing Markdown that reads back with the same text, line breaks included. */
export const HeadingMarkdown = Heading.extend({
  renderMarkdown(node, helpers, context) {
    const content = node.content ?? [];
    if (content.length === 0) return this.parent?.(node, helpers, context) ?? '';
    const level = Number(node.attrs?.level ?? 1);
    const text = inlineMarkdown(content, { htmlBreaks: true, finish: keepLeadingSpace });
    return `${'#'.repeat(level)} ${text}`.replace(CLOSING_SEQUENCE, '$1\\$2');
  },
});
