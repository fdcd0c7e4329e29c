import { wrappingInputRule, type JSONContent } from '@tiptap/core';
import { OrderedList } from '@tiptap/extension-list';
import { listMarker } from './listMarkers';

/**
 * The kit's ordered list, read from Markdown as GitHub-flavoured Markdown reads it: numbered
 * items only. The list's own reader also takes letters and roman numerals as markers, which turns
 * paragraphs such as "ST. JAGO’S SAILOR. …" or "I. A Fast-Fish …" into lists and, once written
 * back, joins separate paragraphs into one. Its items are read as the bullet list reads them.
 * Written, it is kept apart from an ordered list right before it by its delimiter. Typing a
 * number of ten digits or more does not start a list, since it would be read back as text.
 */
export const OrderedListMarkdown = OrderedList.extend({
  // No tokenizer of its own, so marked reads the list and nothing extends the chapter's lexing.
  // Null, since a field left undefined falls back to the kit's tokenizer.
  markdownTokenizer: null as unknown as undefined,
  parseMarkdown: (token, helpers) => {
    if (token.type !== 'list' || !token.ordered) return [];
    const list: JSONContent = { type: 'orderedList', content: helpers.parseChildren(token.items ?? []) };
    const start = typeof token.start === 'number' ? token.start : 1;
    return start === 1 ? list : { ...list, attrs: { start } };
  },
  // A list begins with a number of at most nine digits, as Markdown reads one.
  addInputRules() {
    return [
      wrappingInputRule({
        find: /^(\d{1,9})\.\s$/,
        type: this.type,
        getAttributes: (match) => ({ start: Number(match[1]) }),
        joinPredicate: (match, node) =>
          (!node.attrs.type || node.attrs.type === '1') && node.childCount + node.attrs.start === Number(match[1]),
      }),
    ];
  },
  renderMarkdown(node, helpers, context) {
    const delimiter = listMarker(node, context.previousNode, ['.', ')']);
    return (node.content ?? [])
      .map((item, index) => (helpers.renderChild?.(item, index) ?? '').replace(/^(\d+)\./, `$1${delimiter}`))
      .join('\n');
  },
});
