import type { JSONContent } from '@tiptap/core';
import { blankLineBefore, opensWithBlock } from './extensions/listItemMarkdown';
import { linkKey } from './renderedShape';
import { markKey, ShownShape } from './shownShape';

// Marks named as the rendered HTML's shape names them.
const MARKS = new Set(['bold', 'italic', 'strike', 'code']);

// The address as marked writes it into a link; an address it cannot write leaves the text unlinked.
function shownAddress(href: string): string | null {
  try {
    return encodeURI(href).replace(/%25/g, '%');
  } catch {
    return null;
  }
}

function markOf(mark: NonNullable<JSONContent['marks']>[number]): string | null {
  if (mark.type !== 'link') return MARKS.has(mark.type) ? mark.type : `?${mark.type}`;
  const href = shownAddress(String(mark.attrs?.href ?? ''));
  return href === null ? null : linkKey(href, String(mark.attrs?.title ?? ''));
}

function inline(content: readonly JSONContent[], shape: ShownShape): void {
  for (const node of content) {
    if (node.type === 'hardBreak') shape.lineBreak();
    else if (node.type === 'text') {
      const marks = node.marks?.length ? markKey(node.marks.map(markOf).filter((mark): mark is string => mark !== null)) : '';
      const text = node.text ?? '';
      // The editing surface shows a line feed in text as a line break; HTML as a space.
      if (!text.includes('\n')) shape.text(text, marks);
      else {
        text.split('\n').forEach((line, index) => {
          if (index > 0) shape.lineBreak();
          shape.text(line, marks);
        });
      }
    } else shape.object(`?${node.type}`);
  }
}

// Written loose, a list shows every paragraph of its items as a paragraph of its own; that shows
// only when an item has a paragraph written. Marked reads the blank line after a heading or a rule
// as part of it, not as a blank line between blocks.
const TAKE_BLANK_LINE_AFTER = new Set(['heading', 'horizontalRule']);

function showsLoose(items: readonly JSONContent[]): boolean {
  const children = items.map((item) => item.content ?? []);
  const spaced = (blocks: readonly JSONContent[], index: number) =>
    index > 0 && !TAKE_BLANK_LINE_AFTER.has(blocks[index - 1].type ?? '') && blankLineBefore(blocks, index);
  const loose = children.some((blocks) => blocks.some((_block, index) => spaced(blocks, index)));
  return loose && children.some((blocks) => blocks.some((block, index) => block.type === 'paragraph' && (index > 0 || !opensWithBlock(blocks))));
}

// The list as the rich editor writes it: loose when an item holds a blank line between its blocks.
function list(node: JSONContent, shape: ShownShape): void {
  const items = node.content ?? [];
  const looseness = showsLoose(items) ? 'loose' : 'tight';
  shape.open(node.type === 'orderedList' ? `ol ${node.attrs?.start ?? 1} ${looseness}` : `ul ${looseness}`);
  for (const item of items) {
    if (item.type === 'listItem') {
      shape.open('li');
      blocks(item.content ?? [], shape);
      shape.close();
    } else shape.leaf(`?${item.type}`);
  }
  shape.close();
}

function blocks(content: readonly JSONContent[], shape: ShownShape): void {
  for (const node of content) {
    if (node.type === 'paragraph' || node.type === 'heading') {
      shape.startText(node.type === 'heading' ? `h${node.attrs?.level ?? 1}` : 'p', node.type === 'paragraph');
      inline(node.content ?? [], shape);
      shape.endText();
    } else if (node.type === 'blockquote') {
      shape.open('blockquote');
      blocks(node.content ?? [], shape);
      shape.close();
    } else if (node.type === 'bulletList' || node.type === 'orderedList') list(node, shape);
    else if (node.type === 'codeBlock') {
      const text = (node.content ?? []).map((child) => child.text ?? '').join('');
      shape.leaf(`pre ${node.attrs?.language ?? ''}\u0001${text.replace(/\n$/, '')}`);
    } else if (node.type === 'horizontalRule') shape.leaf('hr');
    else shape.leaf(`?${node.type}`);
  }
}

/** What the rich editor shows of its document: its blocks, text and marks. */
export function documentShape(doc: JSONContent): string {
  const shape = new ShownShape();
  blocks(doc.content ?? [], shape);
  return shape.value;
}
