import type { Fragment, Node as ProseMirrorNode, ResolvedPos, Slice } from '@tiptap/pm/model';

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

// Where the slice was cut from: the index, in the block at each depth, of its first copied child.
type FirstIndex = (depth: number) => number;

function listText(list: ProseMirrorNode, depth: number, firstIndex: FirstIndex): string {
  const ordered = list.type.name === 'orderedList';
  const start = Number(list.attrs.start ?? 1) + firstIndex(depth);
  const items: string[] = [];
  list.forEach((item, _offset, index) => {
    const marker = ordered ? `${start + index}.` : BULLET;
    const indent = ' '.repeat(marker.length + 1);
    const blocks = blocksText(item.content, depth + 1, index === 0 ? firstIndex : () => 0, '\n');
    const lines = blocks.split('\n').map((line, at) => (at === 0 || line === '' ? line : indent + line));
    items.push(`${marker} ${lines.join('\n')}`);
  });
  return items.join('\n');
}

// The blocks of a fragment that is the content of a node at `depth`.
function blocksText(content: Fragment, depth: number, firstIndex: FirstIndex, separator: string): string {
  const texts: string[] = [];
  content.forEach((block, _offset, index) => {
    const first: FirstIndex = index === 0 ? firstIndex : () => 0;
    if (block.isTextblock) texts.push(block.type.spec.code ? block.textContent : inlineText(block));
    else if (/List$/.test(block.type.name)) texts.push(listText(block, depth + 1, first));
    else if (block.type.name === 'horizontalRule') return;
    else texts.push(blocksText(block.content, depth + 1, first, '\n\n'));
  });
  return texts.join(separator);
}

/**
 * The text of a slice as the writer sees it. `$from`, the start of the selection the slice was
 * taken from with its parents, numbers the items of a list cut after its first item as the list
 * shows them.
 */
export function visibleText(slice: Slice, $from: ResolvedPos | null): string {
  let { content, openStart, openEnd } = slice;
  let depth = 0;
  const cutFrom = $from && $from.depth === openStart;
  while (content.childCount === 1 && openStart > 0 && openEnd > 0 && wrapsCopy(content.firstChild!)) {
    content = content.firstChild!.content;
    openStart -= 1;
    openEnd -= 1;
    depth += 1;
  }
  const firstIndex: FirstIndex = (at) => (cutFrom && at <= $from!.depth ? $from!.index(at) : 0);
  return blocksText(content, depth, firstIndex, '\n\n');
}
