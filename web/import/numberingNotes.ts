import type { ProposedChapter } from './detectChapters';

export const NUMBERING_NOTE =
  'Chapter numbering and headings have been tidied into reading order. Optional titles are kept below the chapter numbers. Original headings remain in your source file.';

/** The note telling the writer that found headings were retitled, when any were. */
export function numberingNotes(chapters: readonly ProposedChapter[]): string[] {
  const retitled = chapters.some(({ sourceTitle, title }) => sourceTitle && sourceTitle !== title);
  return retitled ? [NUMBERING_NOTE] : [];
}
