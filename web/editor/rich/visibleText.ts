import type { Fragment, Node as ProseMirrorNode, Slice } from '@tiptap/pm/model';

// What the writer sees of a copied or cut slice, character for character: the text with its line
// breaks, list items with the numbers or bullets they show, and no Markdown. Blocks stand a blank
// line apart, list items and the blocks inside an item a line apart.

const BULLET = '•';

// Whether a block open at both ends of a slice only wraps what was copied: a quote, a list
// item, or a list of one item. A copy inside one list item is its text, without its marker.
const wrapsCopy = (block: ProseMirrorNode) =>
  ['blockquote', 'listItem'].includes(block.type.name) || (/List$/.test(block.type.name) && block.childCount === 1);

const inlineText = (block: ProseMirrorNode) => {
  let text = '';
  block.forEach((child) => {
    text += child.isText ? child.text : child.type.name === 'hardBreak' ? '\n' : '';
  });
  return text;
};

function listText(list: ProseMirrorNode): string {
  const ordered = list.type.name === 'orderedList';
  const start = Number(list.attrs.start ?? 1);
  const items: string[] = [];
  list.forEach((item, _offset, index) => {
    const marker = ordered ? `${start + index}.` : BULLET;
    const indent = ' '.repeat(marker.length + 1);
    const blocks = blocksText(item.content, '\n');
    const lines = blocks.split('\n').map((line, at) => (at === 0 || line === '' ? line : indent + line));
    items.push(`${marker} ${lines.join('\n')}`);
  });
  return items.join('\n');
}

function blocksText(content: Fragment, separator: string): string {
  const texts: string[] = [];
  content.forEach((block) => {
    if (block.isTextblock) texts.push(block.type.spec.code ? block.textContent : inlineText(block));
    else if (/List$/.test(block.type.name)) texts.push(listText(block));
    else if (block.type.name !== 'horizontalRule') texts.push(blocksText(block.content, '\n\n'));
  });
  return texts.join(separator);
}

/** The text of a slice as the writer sees it, its lists numbered as the slice has them. */
export function visibleText(slice: Slice): string {
  let { content, openStart, openEnd } = slice;
  while (content.childCount === 1 && openStart > 0 && openEnd > 0 && wrapsCopy(content.firstChild!)) {
    content = content.firstChild!.content;
    openStart -= 1;
    openEnd -= 1;
  }
  return blocksText(content, '\n\n');
}
