// Chapter labels: "Chapter " and the number in reading order, except the named sections,
// which keep their names and take no number. The number inside a stored title is never
// used, so deleting or restoring a chapter needs no renumbering of the others.

import type { Chapter } from './book';
import { matchChapterHeading, matchNamedSection } from './chapterTitleMatch';

export { isChapterTitle } from './chapterTitleMatch';

export interface ChapterLabel {
  label: string;
  subtitle: string;
}

export const TITLE_SEPARATOR = ' — ';

const storedChapterTitle = /^Chapter [0-9]+ — ([\s\S]*)$/;
const storedSectionTitle = /^(Opening pages|Prologue|Epilogue) — ([\s\S]*)$/;

function sectionName(matched: string): string {
  return matched.charAt(0).toUpperCase() + matched.slice(1).toLowerCase();
}

export function numberChapters(chapters: readonly Pick<Chapter, 'title'>[]): ChapterLabel[] {
  let counter = 0;
  const nextChapter = () => `Chapter ${++counter}`;
  return chapters.map(({ title }) => {
    const stored = storedChapterTitle.exec(title);
    if (stored) return { label: nextChapter(), subtitle: stored[1] };
    const storedSection = storedSectionTitle.exec(title);
    if (storedSection) return { label: storedSection[1], subtitle: storedSection[2] };
    const trimmed = title.trim();
    const section = matchNamedSection(trimmed);
    if (section) return { label: sectionName(section.name), subtitle: section.remainder.trim() };
    const heading = matchChapterHeading(trimmed);
    return { label: nextChapter(), subtitle: heading === null ? trimmed : heading.trim() };
  });
}

/** The stored title: the label alone, or label, " — " and the subtitle exactly as typed. */
export function joinChapterTitle(label: ChapterLabel, subtitle: string = label.subtitle): string {
  return subtitle === '' ? label.label : `${label.label}${TITLE_SEPARATOR}${subtitle}`;
}

export function renumberChapters<T extends Pick<Chapter, 'title'>>(chapters: readonly T[]): T[] {
  const labels = numberChapters(chapters);
  return chapters.map((chapter, index) => ({ ...chapter, title: joinChapterTitle(labels[index]) }));
}
