import { Paragraph } from '@tiptap/extension-paragraph';
import { escapeLineStarts } from '../escapeLineStarts';
import { inlineMarkdown } from '../inlineMarkdown';

// How an empty paragraph is written after another one; a paragraph that holds only a no-break
// space is written with a numeric reference so that it does not read back as empty.
const EMPTY_PARAGRAPH = '&nbsp;';
const NO_BREAK_SPACE = '\u00A0';

/** The kit's paragraph, writing Markdown that reads back as the same paragraph. */
export const ParagraphMarkdown = Paragraph.extend({
  parseMarkdown: (token, helpers) => {
    const tokens = token.tokens ?? [];
    // Read as the no-break space it stands for: pasted text keeps "&nbsp;" as it was copied.
    const only = tokens.length === 1 && tokens[0].type === 'text' ? tokens[0] : null;
    const empty = [EMPTY_PARAGRAPH, NO_BREAK_SPACE].includes(only?.raw ?? '') && only?.text === NO_BREAK_SPACE;
    return helpers.createNode('paragraph', undefined, empty ? [] : helpers.parseInline(tokens));
  },
  renderMarkdown(node, helpers, context) {
    const content = node.content ?? [];
    if (content.length === 0) return this.parent?.(node, helpers, context) ?? '';
    const markdown = inlineMarkdown(content, { htmlBreaks: false, finish: escapeLineStarts });
    return markdown === EMPTY_PARAGRAPH ? '&#160;' : markdown;
  },
});
