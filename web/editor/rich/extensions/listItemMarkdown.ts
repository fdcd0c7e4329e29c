import type { JSONContent } from '@tiptap/core';
import { ListItem } from '@tiptap/extension-list';
import { TABLE_DELIMITER_ROW } from '../escapeLineStarts';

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

/**
 * The kit's list item, written so that it reads back as the same blocks: every line under the
 * marker's width, blocks apart by a blank line (a rule right under a paragraph would make it a
 * heading) but for a bullet list under a paragraph, the empty opening paragraph kept, and the
 * item's number as the list has it.
 */
export const ListItemMarkdown = ListItem.extend({
  parseMarkdown: (token, helpers) => {
    if (token.type !== 'list_item') return [];
    const content: JSONContent[] = (helpers.parseBlockChildren ?? helpers.parseChildren)(token.tokens ?? []);
    if (content[0]?.type !== 'paragraph') content.unshift({ type: 'paragraph', content: [] });
    return { type: 'listItem', content };
  },
  renderMarkdown(node, helpers, context) {
    const children = node.content ?? [];
    const rendered = children.map((child, index) => helpers.renderChild?.(child, index) ?? '');
    let first = 1;
    let text = rendered[0] ?? '';
    if (text === '') {
      if (ON_MARKER_LINE.has(children[1]?.type ?? '')) text = rendered[first++];
      else text = EMPTY_PARAGRAPH;
    }
    for (let index = first; index < children.length; index += 1) {
      // A bullet list may stand right under a paragraph, unless its first line would make the two a
      // table; anything else keeps a blank line between.
      const tight = children[index].type === 'bulletList' && children[index - 1].type === 'paragraph'
        && !TABLE_DELIMITER_ROW.test(rendered[index].split('\n', 1)[0]);
      // Blank lines inside an item would end it, or be read after the list.
      const empty = rendered[index] === '' && children[index].type === 'paragraph';
      text += (tight ? '\n' : '\n\n') + (empty ? EMPTY_PARAGRAPH : rendered[index]);
    }
    const prefix = marker(context);
    const indent = ' '.repeat(prefix.length + 1);
    return `${prefix} ${text.split('\n').map((line, index) => (index === 0 || line === '' ? line : indent + line)).join('\n')}`;
  },
});
