import type TurndownService from 'turndown';

// "_" inside a word is no emphasis in Markdown ("1_st_" reads as its underscores), while "*" is:
// emphasis that touches a letter or digit on either side is written with "*".

const blocks = new Set(['P', 'DIV', 'LI', 'TD', 'TH', 'BLOCKQUOTE', 'PRE', 'BR', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'BODY']);
const wordCharacter = /[\p{L}\p{N}]/u;

// The character of text next to the node within its block, before or after it ('' for none).
function neighbour(node: Node, after: boolean): string {
  for (let current: Node | null = node; current && !blocks.has(current.nodeName); current = current.parentNode) {
    for (let sibling = after ? current.nextSibling : current.previousSibling; sibling; sibling = after ? sibling.nextSibling : sibling.previousSibling) {
      if (blocks.has(sibling.nodeName)) return '';
      const text = sibling.textContent ?? '';
      if (text !== '') return after ? text.charAt(0) : text.charAt(text.length - 1);
    }
  }
  return '';
}

function touchesWord(node: Node): boolean {
  const text = node.textContent ?? '';
  const before = !/^\s/.test(text) && wordCharacter.test(neighbour(node, false));
  return before || (!/\s$/.test(text) && wordCharacter.test(neighbour(node, true)));
}

export const intrawordEmphasis: TurndownService.Rule = {
  filter: ['em', 'i'],
  replacement(content, node, options) {
    if (!content.trim()) return '';
    const delimiter = touchesWord(node as unknown as Node) ? '*' : (options.emDelimiter ?? '_');
    return `${delimiter}${content}${delimiter}`;
  },
};
