import type { JSONContent } from '@tiptap/core';
import { ListItem } from '@tiptap/extension-list';

// What an item's empty paragraph is written as: an item may not begin with a blank line.
const EMPTY_PARAGRAPH = '&nbsp;';

const LARGEST_MARKER = 999_999_999;

// Blocks that can stand on the marker's line when the item's opening paragraph is empty.
const ON_MARKER_LINE = new Set(['blockquote', 'bulletList', 'orderedList', 'codeBlock', 'heading']);

function marker(context: { parentType?: string | null; index: number; meta?: Record<string, unknown> }): string {
  if (context.parentType !== 'orderedList') return '-';
  const attrs = context.meta?.parentAttrs as { start?: unknown } | undefined;
  const start = typeof attrs?.start === 'number' ? attrs.start : 1;
  // Only the first number counts, and a marker of ten digits or more is not read as one.
  return `${Math.min(start + context.index, LARGEST_MARKER)}.`;
}

// A nested list's first line that, right under a paragraph, would make the two a table: a marker
// and text of bars, dashes and colons only.
const TABLE_LIKE_TEXT = /^[|:\- \t]*\|[|:\- \t]*$/;

function firstLineText(list: JSONContent): string {
  const inline = list.content?.[0]?.content?.[0]?.content ?? [];
  const end = inline.findIndex((node) => node.type === 'hardBreak');
  return (end < 0 ? inline : inline.slice(0, end)).map((node) => node.text ?? '').join('');
}

/**
 * Whether an item's Markdown has a blank line between its blocks `index - 1` and `index`: a
 * bullet list may stand right under a paragraph (unless its first line would make the two a
 * table), and the block after an empty opening paragraph stands on the marker's line; anything
 * else keeps a blank line between (a rule right under a paragraph would make it a heading). A
 * list holding such a blank line is loose.
 */
export function blankLineBefore(children: readonly JSONContent[], index: number): boolean {
  const [block, previous] = [children[index], children[index - 1]];
  if (index === 1 && isEmptyParagraph(previous) && ON_MARKER_LINE.has(block.type ?? '')) return false;
  const underParagraph = block.type === 'bulletList' && previous.type === 'paragraph';
  return !underParagraph || TABLE_LIKE_TEXT.test(firstLineText(block));
}

const isEmptyParagraph = (block: JSONContent) => block.type === 'paragraph' && !block.content?.length;

/** Whether the item's empty opening paragraph gives the marker's line to the block after it. */
export const opensWithBlock = (children: readonly JSONContent[]) =>
  children.length > 1 && isEmptyParagraph(children[0]) && !blankLineBefore(children, 1);

/**
 * The kit's list item, written so that it reads back as the same blocks: every line under the
 * marker's width, blocks apart as `blankLineBefore` tells, the empty opening paragraph kept, and
 * the item's number as the list has it.
 */
export const ListItemMarkdown = ListItem.extend({
  parseMarkdown: (token, helpers) => {
    if (token.type !== 'list_item') return [];
    // Blank lines between or after the item's blocks show as nothing; read as empty paragraphs
    // they would be written as ones that show.
    const content: JSONContent[] = helpers.parseChildren(token.tokens ?? []);
    if (content[0]?.type !== 'paragraph') content.unshift({ type: 'paragraph', content: [] });
    return { type: 'listItem', content };
  },
  renderMarkdown(node, helpers, context) {
    const children = node.content ?? [];
    const rendered = children.map((child, index) => helpers.renderChild?.(child, index) ?? '');
    // Blank lines inside an item would end it, or be read after the list.
    const written = rendered.map((markdown, index) =>
      (markdown === '' && children[index].type === 'paragraph' ? EMPTY_PARAGRAPH : markdown));
    let text = written[0] ?? '';
    for (let index = 1; index < children.length; index += 1) {
      if (index === 1 && opensWithBlock(children)) text = written[1];
      else text += (blankLineBefore(children, index) ? '\n\n' : '\n') + written[index];
    }
    const prefix = marker(context);
    const indent = ' '.repeat(prefix.length + 1);
    return `${prefix} ${text.split('\n').map((line, index) => (index === 0 || line === '' ? line : indent + line)).join('\n')}`;
  },
});
