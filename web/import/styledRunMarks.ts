import type { StyleMarks } from './wordCharacterStyles';

// Runs set in a character style that is italic or bold by definition get that mark as if it were
// set on the run itself; the style is then known to the converter, which notes it no more.

interface DocumentNode {
  type: string;
  styleId?: string | null;
  isItalic?: boolean;
  isBold?: boolean;
  children?: DocumentNode[];
}

// The node with the marks set on its styled runs; a node with none inside is kept as it is.
function withMarks(node: DocumentNode, styles: ReadonlyMap<string, StyleMarks>): DocumentNode {
  const marks = node.type === 'run' && node.styleId ? styles.get(node.styleId) : undefined;
  let children = node.children;
  if (Array.isArray(node.children)) {
    const marked = node.children.map((child) => withMarks(child, styles));
    if (marked.some((child, index) => child !== node.children![index])) children = marked;
  }
  if (marks) return { ...node, children, isItalic: node.isItalic || marks.italic, isBold: node.isBold || marks.bold };
  return children === node.children ? node : { ...node, children };
}

/** The converter's document with the marks of styled runs set on them. */
export function styledRunMarks<Document>(document: Document, styles: ReadonlyMap<string, StyleMarks>): Document {
  return styles.size === 0 ? document : (withMarks(document as DocumentNode, styles) as Document);
}

const quoted = (text: string) => `'${text.replace(/[\\']/g, (c) => `\\${c}`)}'`;

/** Style-map lines that make the converter know these styles without wrapping their runs again. */
export function styledRunStyleMap(styles: ReadonlyMap<string, StyleMarks>): string[] {
  return [...styles.values()].flatMap((style) => (style.name === null ? [] : [`r[style-name=${quoted(style.name)}] =>`]));
}
