import type { Node as ProseMirrorNode } from '@tiptap/pm/model';

/** The document text between two positions: a blank line between text blocks, "\n" for other leaves. */
export function passageText(doc: ProseMirrorNode, from: number, to: number): string {
  return doc.textBetween(from, to, '\n\n', '\n');
}

/** The document text between two positions as the proofreader counts it: no block separator. */
export function flatText(doc: ProseMirrorNode, from: number, to: number): string {
  return doc.textBetween(from, to, '', '\n');
}
