import type { JSONContent } from '@tiptap/core';

type Marks = NonNullable<JSONContent['marks']>;

// A mark of one kind inside another of that kind (`*_x_*`, a link inside a link) is read onto the
// text twice, which the schema refuses. The innermost one, applied first, is the one that shows.
function firstOfEachType(marks: Marks): Marks {
  return marks.filter((mark, index) => marks.findIndex((other) => other.type === mark.type) === index);
}

const sameMarks = (a: JSONContent, b: JSONContent) => JSON.stringify(a.marks ?? []) === JSON.stringify(b.marks ?? []);

function inlineOnce(content: readonly JSONContent[]): JSONContent[] {
  const result: JSONContent[] = [];
  for (const node of content) {
    const once = node.type === 'text' && node.marks?.length ? { ...node, marks: firstOfEachType(node.marks) } : marksOnce(node);
    const last = result[result.length - 1];
    // Text that now carries the marks of the text before it is one node with it.
    if (once.type === 'text' && last?.type === 'text' && sameMarks(last, once)) result[result.length - 1] = { ...last, text: `${last.text}${once.text}` };
    else result.push(once);
  }
  return result;
}

/** The node with each kind of mark at most once on every stretch of its text. */
export function marksOnce(node: JSONContent): JSONContent {
  return node.content ? { ...node, content: inlineOnce(node.content) } : node;
}
