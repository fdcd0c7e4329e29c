import type { JSONContent } from '@tiptap/core';
import { Heading } from '@tiptap/extension-heading';
import { ChapterLexer } from '../../chapterLexer';
import { chapterMarkedOptions } from '../../markdownOptions';
import { escapeLineStarts } from '../escapeLineStarts';
import { inlineMarkdown } from '../inlineMarkdown';

// A heading whose text ends in a run of "#" after a space would lose that run as a closing sequence.
const CLOSING_SEQUENCE = /([ \t])(#+[ \t]*)$/;

// The reader trims every kind of white space off a heading's text.
const keepEndSpace = (markdown: string) =>
  markdown.replace(/^\s|\s$/g, (space) => `&#${space.charCodeAt(0)};`);

const UNDERLINES: Record<number, string> = { 1: '===', 2: '---' };

// A heading of the first two levels with line breaks is written as a paragraph writes its lines,
// above an underline: an underlined heading of several lines is then written as it was read,
// where one line with tags would show otherwise to every reader that shows a line feed in a
// heading as a space. Kept only when it reads back as one heading of that level.
function underlinedHeading(content: readonly JSONContent[], level: number): string | null {
  const underline = UNDERLINES[level];
  if (!underline || !content.some((node) => node.type === 'hardBreak')) return null;
  const lines = inlineMarkdown(content, { htmlBreaks: false, finish: escapeLineStarts });
  if (!lines.includes('\n')) return null;
  const markdown = `${lines}\n${underline}`;
  const blocks = new ChapterLexer({ ...chapterMarkedOptions }).lex(markdown).filter((token) => token.type !== 'space');
  return blocks.length === 1 && blocks[0].type === 'heading' && blocks[0].depth === level ? markdown : null;
}

/** The kit's heading, writing Markdown that reads back with the same text, line breaks included. */
export const HeadingMarkdown = Heading.extend({
  renderMarkdown(node) {
    const content = node.content ?? [];
    const level = Number(node.attrs?.level ?? 1);
    // An empty heading is its marker alone; written as nothing it would be gone.
    if (content.length === 0) return '#'.repeat(level);
    const underlined = underlinedHeading(content, level);
    if (underlined !== null) return underlined;
    const text = inlineMarkdown(content, { htmlBreaks: true, finish: keepEndSpace });
    return `${'#'.repeat(level)} ${text}`.replace(CLOSING_SEQUENCE, '$1\\$2');
  },
});
