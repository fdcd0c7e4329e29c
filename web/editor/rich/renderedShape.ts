import { markKey, ShownShape } from './shownShape';

const MARKS: Record<string, string> = { STRONG: 'bold', B: 'bold', EM: 'italic', I: 'italic', DEL: 'strike', S: 'strike', CODE: 'code' };
const HEADING = /^H([1-6])$/;
const BLANK = /^[ \t\n\r\f]*$/;

const isInline = (node: Node) =>
  node.nodeType === Node.TEXT_NODE || (node instanceof Element && (node.tagName in MARKS || node.tagName === 'A' || node.tagName === 'BR'));

/** How a link shows: its address and title as the HTML has them. */
export const linkKey = (href: string, title: string) => `link ${href}\u0001${title}`;

function inline(node: Node, marks: readonly string[], shape: ShownShape): void {
  if (node.nodeType === Node.TEXT_NODE) {
    shape.text((node as Text).data, markKey(marks));
    return;
  }
  if (!(node instanceof Element)) return;
  const { tagName } = node;
  if (tagName === 'BR') shape.lineBreak();
  else if (tagName === 'A' || tagName in MARKS) {
    const mark = tagName === 'A' ? linkKey(node.getAttribute('href') ?? '', node.getAttribute('title') ?? '') : MARKS[tagName];
    // A link without text shows as a link all the same; the rich editor has no such thing.
    if (tagName === 'A' && node.textContent === '' && !node.querySelector('br')) shape.object(`empty ${mark}`);
    for (let child = node.firstChild; child; child = child.nextSibling) inline(child, [...marks, mark], shape);
  } else shape.object(`?${tagName}`);
}

function inlineChildren(element: Element, shape: ShownShape): void {
  for (let child = element.firstChild; child; child = child.nextSibling) inline(child, [], shape);
}

// A tight list's items hold their text without a paragraph; a loose list's every item has one.
const isLoose = (list: Element) =>
  Array.from(list.children).some((item) => Array.from(item.children).some((child) => child.tagName === 'P'));

function list(element: Element, shape: ShownShape): void {
  const loose = isLoose(element) ? 'loose' : 'tight';
  shape.open(element.tagName === 'OL' ? `ol ${element.getAttribute('start') ?? '1'} ${loose}` : `ul ${loose}`);
  for (const item of Array.from(element.children)) {
    if (item.tagName === 'LI') {
      shape.open('li');
      blocks(item, shape);
      shape.close();
    } else shape.leaf(`?${item.tagName}`);
  }
  shape.close();
}

// Marked ends every code block's text with one line break of its own.
function code(element: Element, shape: ShownShape): void {
  const inner = element.firstElementChild;
  const language = /(?:^|\s)language-(\S*)/.exec(inner?.getAttribute('class') ?? '')?.[1] ?? '';
  const sole = inner?.tagName === 'CODE' && element.childNodes.length === 1;
  shape.leaf(sole ? `pre ${language}\u0001${inner!.textContent!.replace(/\n$/, '')}` : '?PRE');
}

function block(element: Element, shape: ShownShape): void {
  const { tagName } = element;
  const heading = HEADING.exec(tagName);
  if (tagName === 'P' || heading) {
    shape.startText(heading ? `h${heading[1]}` : 'p', !heading);
    inlineChildren(element, shape);
    shape.endText();
  } else if (tagName === 'BLOCKQUOTE') {
    shape.open('blockquote');
    blocks(element, shape);
    shape.close();
  } else if (tagName === 'UL' || tagName === 'OL') list(element, shape);
  else if (tagName === 'PRE') code(element, shape);
  else if (tagName === 'HR') shape.leaf('hr');
  else shape.leaf(`?${tagName}`);
}

// Text and inline elements between blocks show as a paragraph of their own, as in a tight item.
function blocks(parent: Element, shape: ShownShape): void {
  for (let node = parent.firstChild; node; node = node.nextSibling) {
    if (isInline(node)) {
      if (!shape.inText && node.nodeType === Node.TEXT_NODE && BLANK.test((node as Text).data)) continue;
      if (!shape.inText) shape.startText('p', true);
      inline(node, [], shape);
    } else if (node instanceof Element) {
      if (shape.inText) shape.endText();
      block(node, shape);
    }
  }
  if (shape.inText) shape.endText();
}

/** What the page shows of HTML that marked rendered: its blocks, text and marks. */
export function renderedShape(html: string): string {
  const shape = new ShownShape();
  blocks(new DOMParser().parseFromString(html, 'text/html').body, shape);
  return shape.value;
}
