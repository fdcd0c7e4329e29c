import { Extension } from '@tiptap/core';
import type { Node as ProseMirrorNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';

const LINE_FEED = /\r\n?|\n/g;

// Where the transactions changed the document, as ranges of the document they end with.
function changedRanges(transactions: readonly Transaction[]): Array<[number, number]> {
  let ranges: Array<[number, number]> = [];
  for (const tr of transactions) {
    for (const map of tr.mapping.maps) {
      ranges = ranges.map(([from, to]) => [map.map(from, -1), map.map(to, 1)]);
      map.forEach((_oldFrom, _oldTo, from, to) => ranges.push([from, to]));
    }
  }
  return ranges;
}

// The line feeds standing as characters in the text of text blocks other than code, last first.
function lineFeedsIn(doc: ProseMirrorNode, ranges: ReadonlyArray<[number, number]>): Array<[number, number]> {
  const found = new Map<number, number>();
  for (const [from, to] of ranges) {
    doc.nodesBetween(Math.max(0, from - 1), Math.min(doc.content.size, to + 1), (node, pos) => {
      if (!node.isTextblock) return !node.isLeaf;
      if (node.type.spec.code) return false;
      node.forEach((child, offset) => {
        for (const match of child.isText ? child.text!.matchAll(LINE_FEED) : []) {
          found.set(pos + 1 + offset + match.index, match[0].length);
        }
      });
      return false;
    });
  }
  return [...found].sort(([a], [b]) => b - a);
}

/**
 * A line feed never stands as a character in a paragraph or heading, where Markdown would read it
 * as the end of the block: whatever brings one there (joining a code block to the text before it,
 * a paste of code or of HTML) leaves a line break in its place.
 */
export const LineFeedBreaks = Extension.create({
  name: 'lineFeedBreaks',
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: new PluginKey('lineFeedBreaks'),
        appendTransaction: (transactions, _before, state) => {
          if (!transactions.some((tr) => tr.docChanged)) return null;
          const lineFeeds = lineFeedsIn(state.doc, changedRanges(transactions));
          if (lineFeeds.length === 0) return null;
          const { tr, schema } = state;
          for (const [pos, length] of lineFeeds) tr.replaceWith(pos, pos + length, schema.nodes.hardBreak.create());
          return tr;
        },
      }),
    ];
  },
});
