import { Paragraph } from '@tiptap/extension-paragraph';
import { escapeLineStarts } from '../escapeLineStarts';
import { inlineMarkdown } from '../inlineMarkdown';

// How an empty paragraph is written after another one; a paragraph that holds only a no-break
// space is written with a numeric reference so that it does not read back as empty.
const EMPTY_PARAGRAPH = '&nbsp;';
const NO_BREAK_SPACE = '\u00A0';
const LISTS = new Set(['bulletList', 'orderedList']);

/** The kit's paragraph, writing Markdown that reads back as the same paragraph. */
export const ParagraphMarkdown = Paragraph.extend({
  parseMarkdown: (token, helpers) => {
    const tokens = token.tokens ?? [];
    const empty = tokens.length === 1 && tokens[0].type === 'text' && [EMPTY_PARAGRAPH, NO_BREAK_SPACE].includes(tokens[0].raw ?? '');
    return helpers.createNode('paragraph', undefined, empty ? [] : helpers.parseInline(tokens));
  },
  renderMarkdown(node, helpers, context) {
    const content = node.content ?? [];
    // Blank lines after a list are read as part of it, and a list after them joins it.
    if (content.length === 0 && LISTS.has(context.previousNode?.type ?? '')) return EMPTY_PARAGRAPH;
    if (content.length === 0) return this.parent?.(node, helpers, context) ?? '';
    const markdown = inlineMarkdown(content, { htmlBreaks: false, finish: escapeLineStarts });
    return markdown === EMPTY_PARAGRAPH ? '&#160;' : markdown;
  },
});
