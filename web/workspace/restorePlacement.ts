// Where a restored chapter goes back in, so that it returns between the chapters it stood
// between whatever the order of restoring. `deletedChapters` stands in the order of deletion,
// and each entry's `position` counts the chapters present when it was deleted. Undoing the
// later deletions, newest first, rebuilds the list as it stood just after the chapter left;
// the chapter's place among today's chapters follows from that list.
import type { DeletedChapter } from './book';

type Slot = { chapter: number } | { deleted: number };

export interface RestorePlacement {
  /** The index in today's `chapters` at which the chapter goes back in. */
  index: number;
  /**
   * The later deletions that the restored chapter stood before. Their `position` was counted
   * without it and must count it from now on, as if it had never been deleted.
   */
  standsBefore: ReadonlySet<number>;
}

function rebuildFrom(chapterCount: number, deleted: readonly DeletedChapter[], first: number): Slot[] {
  const slots: Slot[] = Array.from({ length: chapterCount }, (_, chapter) => ({ chapter }));
  for (let entry = deleted.length - 1; entry >= first; entry -= 1) {
    slots.splice(Math.min(deleted[entry].position, slots.length), 0, { deleted: entry });
  }
  return slots;
}

/** The placement of the entry at `entry` of `deleted` in a book of `chapterCount` chapters. */
export function placeRestoredChapter(
  chapterCount: number,
  deleted: readonly DeletedChapter[],
  entry: number,
): RestorePlacement {
  const slots = rebuildFrom(chapterCount, deleted, entry);
  const at = slots.findIndex((slot) => 'deleted' in slot && slot.deleted === entry);
  const index = slots.slice(0, at).filter((slot) => 'chapter' in slot).length;
  const standsBefore = new Set(
    slots.slice(at + 1).flatMap((slot) => ('deleted' in slot ? [slot.deleted] : [])),
  );
  return { index, standsBefore };
}
