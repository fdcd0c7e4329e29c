import type { JSONContent } from '@tiptap/core';

// The marker each rendered list was written with. A list directly after another list of its kind
// takes the other marker; with the same one, the two read back as one list.
const written = new WeakMap<JSONContent, string>();

/** Chooses the marker of `list` from `choices` and records it for the list after it. */
export function listMarker(list: JSONContent, previous: JSONContent | null | undefined, choices: readonly [string, string]): string {
  const afterSameKind = previous?.type === list.type && written.get(previous!) === choices[0];
  const marker = afterSameKind ? choices[1] : choices[0];
  written.set(list, marker);
  return marker;
}
