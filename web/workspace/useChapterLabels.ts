import { useRef } from 'react';
import type { Chapter } from './book';
import { numberChapters, type ChapterLabel } from './chapterNumbering';

const sameTitles = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((title, i) => title === b[i]);

/** The chapters' labels, the same list as long as the titles stay the same (typing changes none). */
export function useChapterLabels(chapters: readonly Pick<Chapter, 'title'>[]): ChapterLabel[] {
  const last = useRef<{ titles: string[]; labels: ChapterLabel[] } | null>(null);
  const titles = chapters.map((chapter) => chapter.title);
  if (!last.current || !sameTitles(last.current.titles, titles)) last.current = { titles, labels: numberChapters(chapters) };
  return last.current.labels;
}
