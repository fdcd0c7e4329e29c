import { renumberChapters } from '../workspace/bookOperations';
import type { ProposedChapter } from './detectChapters';

/** Joins chapter `index` onto the one before; its title survives as a heading line. */
export function joinWithPrevious(chapters: readonly ProposedChapter[], index: number): readonly ProposedChapter[] {
  if (index <= 0 || index >= chapters.length) return chapters;
  const previous = chapters[index - 1];
  const joined = chapters[index];
  const merged = { ...previous, content: `${previous.content}\n\n# ${joined.title}\n\n${joined.content}` };
  return renumberChapters([...chapters.slice(0, index - 1), merged, ...chapters.slice(index + 1)]);
}

/**
 * Splits chapter `index` at the start of the caret's line. A refused split answers the very
 * same list, which is how the dialog tells it apart.
 */
export function splitAtCursor(
  chapters: readonly ProposedChapter[],
  index: number,
  caret: number,
): readonly ProposedChapter[] {
  const chapter = chapters[index];
  if (!chapter || caret <= 0 || caret >= chapter.content.length) return chapters;
  const at = chapter.content.lastIndexOf('\n', caret - 1) + 1;
  const before = chapter.content.slice(0, at);
  const after = chapter.content.slice(at);
  if (at === 0 || before.trim() === '' || after.trim() === '') return chapters;
  const parts = [{ ...chapter, content: before }, { title: 'Chapter 1', content: after }];
  return renumberChapters([...chapters.slice(0, index), ...parts, ...chapters.slice(index + 1)]);
}
