import { Heading } from '@tiptap/extension-heading';
import { inlineMarkdown } from '../inlineMarkdown';

// A heading whose text ends in a run of "#" after a space would lose that run as a closing sequence.
const CLOSING_SEQUENCE = /([ \t])(#+[ \t]*)$/;

// The reader trims every kind of white space off a heading's text.
const keepEndSpace = (markdown: string) =>
  markdown.replace(/^\s|\s$/g, (space) => `&#${space.charCodeAt(0)};`);

/** The kit's heading, writing Markdown that reads back with the same text, line breaks included. */
export const HeadingMarkdown = Heading.extend({
  renderMarkdown(node) {
    const content = node.content ?? [];
    const level = Number(node.attrs?.level ?? 1);
    // An empty heading is its marker alone; written as nothing it would be gone.
    if (content.length === 0) return '#'.repeat(level);
    const text = inlineMarkdown(content, { htmlBreaks: true, finish: keepEndSpace });
    return `${'#'.repeat(level)} ${text}`.replace(CLOSING_SEQUENCE, '$1\\$2');
  },
});
