import { Slice, type Fragment, type ResolvedPos } from '@tiptap/pm/model';

// The blocks along the slice's start, from `depth` down, with every ordered list among them
// numbered from the item the copy starts in.
function renumbered(content: Fragment, depth: number, openStart: number, $from: ResolvedPos): Fragment {
  const first = content.firstChild;
  if (depth >= openStart || !first) return content;
  const inner = renumbered(first.content, depth + 1, openStart, $from);
  const ordered = first.type.name === 'orderedList';
  const attrs = ordered ? { ...first.attrs, start: Number(first.attrs.start ?? 1) + $from.index(depth + 1) } : first.attrs;
  return content.replaceChild(0, first.type.create(attrs, inner, first.marks));
}

/**
 * A slice of the selection starting at `$from`, taken with its parents, whose lists cut after
 * their first item number their items as the chapter shows them.
 */
export function numberedAsShown(slice: Slice, $from: ResolvedPos): Slice {
  if ($from.depth !== slice.openStart) return slice;
  return new Slice(renumbered(slice.content, 0, slice.openStart, $from), slice.openStart, slice.openEnd);
}
