import type { Node as ProseMirrorNode } from '@tiptap/pm/model';
import type { ProofText } from '../proofreading/types';

function appendBlock(block: ProseMirrorNode, blockPos: number, out: ProofText): void {
  if (out.text !== '') {
    out.text += '\n\n';
    out.positions.push(-1, -1);
  }
  block.forEach((child, offset) => {
    if (child.isText) {
      const text = child.text ?? '';
      out.text += text;
      for (let k = 0; k < text.length; k += 1) out.positions.push(blockPos + 1 + offset + k);
    } else {
      out.text += '\n';
      out.positions.push(-1);
    }
  });
}

/** The rich document's text as the proofreader checks it, with the editor position of every unit. */
export function richProofText(doc: ProseMirrorNode): ProofText {
  const out: ProofText = { text: '', positions: [] };
  doc.descendants((node, pos) => {
    if (!node.isTextblock) return true;
    if (node.type.name !== 'codeBlock') appendBlock(node, pos, out);
    return false;
  });
  return out;
}
