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

function withMarks(node: DocumentNode, styles: ReadonlyMap<string, StyleMarks>): DocumentNode {
  const marks = node.type === 'run' && node.styleId ? styles.get(node.styleId) : undefined;
  const children = Array.isArray(node.children) ? node.children.map((child) => withMarks(child, styles)) : node.children;
  if (!marks) return { ...node, children };
  return { ...node, children, isItalic: node.isItalic || marks.italic, isBold: node.isBold || marks.bold };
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
