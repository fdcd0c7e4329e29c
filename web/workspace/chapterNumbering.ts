// Chapter labels: "Chapter " and the number in reading order, except the named sections,
// which keep their names and take no number. The number inside a stored title is never
// used, so deleting or restoring a chapter needs no renumbering of the others.

import type { Chapter } from './book';

export interface ChapterLabel {
  label: string;
  subtitle: string;
}

export const TITLE_SEPARATOR = ' — ';

export const numberWords = [
  'zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten',
  'eleven', 'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen',
  'nineteen', 'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety',
  'hundred', 'thousand',
];

const word = `(?:${numberWords.join('|')})`;
const wordNumber = `${word}(?:[ -]+(?:and[ -]+)?${word})*`;
const number = `(?:[0-9]+|[ivxlcdm]+|${wordNumber})`;
// `.` stops at line breaks, so the remainder runs to the end of a single line.
const separator = `\\s*[:.—–-]\\s*(.+)`;

export const chapterHeadingPattern = new RegExp(`^chapter\\s+${number}(?:${separator})?$`, 'i');
export const namedSectionPattern = new RegExp(`^(opening pages|prologue|epilogue)(?:${separator})?$`, 'i');

const storedChapterTitle = /^Chapter [0-9]+ — ([\s\S]*)$/;
const storedSectionTitle = /^(Opening pages|Prologue|Epilogue) — ([\s\S]*)$/;

export function isChapterTitle(text: string): boolean {
  return chapterHeadingPattern.test(text) || namedSectionPattern.test(text);
}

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
    const section = namedSectionPattern.exec(trimmed);
    if (section) return { label: sectionName(section[1]), subtitle: section[2]?.trim() ?? '' };
    const heading = chapterHeadingPattern.exec(trimmed);
    return { label: nextChapter(), subtitle: heading ? (heading[1]?.trim() ?? '') : trimmed };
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
