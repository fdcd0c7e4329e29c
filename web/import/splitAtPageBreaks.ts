// The converter drops a page or column break inside a paragraph, gluing the words on either
// side ("column.Next") and hiding a chapter that starts after it. In the converter's document
// a paragraph is cut at each such break instead: the break ends the paragraph there.

interface DocumentNode {
  type: string;
  breakType?: string;
  children?: DocumentNode[];
}

const endsParagraph = (node: DocumentNode) =>
  node.type === 'break' && (node.breakType === 'page' || node.breakType === 'column');

// The node cut at every break inside it: one copy for each stretch between breaks, or null for
// the break itself, which holds nothing on either side. A node with no break inside is kept as
// it is, not copied.
function cut(node: DocumentNode): (DocumentNode | null)[] {
  if (endsParagraph(node)) return [null, null];
  if (!Array.isArray(node.children)) return [node];
  const stretches: DocumentNode[][] = [[]];
  let changed = false;
  for (const child of node.children) {
    const pieces = cut(child);
    if (pieces.length !== 1 || pieces[0] !== child) changed = true;
    pieces.forEach((piece, index) => {
      if (index > 0) stretches.push([]);
      if (piece) stretches[stretches.length - 1].push(piece);
    });
  }
  return changed ? stretches.map((children) => ({ ...node, children })) : [node];
}

function withParagraphsCut(node: DocumentNode): DocumentNode[] {
  if (node.type === 'paragraph') return cut(node).filter((piece) => piece !== null);
  if (!Array.isArray(node.children)) return [node];
  return [{ ...node, children: node.children.flatMap(withParagraphsCut) }];
}

/** The converter's document with every paragraph ended at its page and column breaks. */
export function splitAtPageBreaks<Document>(document: Document): Document {
  return withParagraphsCut(document as DocumentNode)[0] as Document;
}
