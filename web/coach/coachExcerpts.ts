// Pieces of the other chapters (and of the current one, outside the passage) that share
// keywords with the question, chosen within fixed limits so the payload stays sendable.

import type { Book } from '../workspace/book';
import { joinChapterTitle, numberChapters } from '../workspace/chapterNumbering';
import { utf8Length, type CoachExcerpt, type CoachPayload } from './coachPayload';

const coachStopWords = new Set([
  'about', 'after', 'again', 'also', 'another', 'back', 'because', 'been', 'before', 'being', 'both', 'could',
  'even', 'from', 'have', 'here', 'into', 'just', 'like', 'made', 'more', 'most', 'much', 'must', 'only',
  'other', 'over', 'said', 'same', 'some', 'such', 'than', 'that', 'them', 'then', 'there', 'these', 'they',
  'thing', 'this', 'those', 'through', 'time', 'under', 'very', 'want', 'were', 'what', 'when', 'where',
  'which', 'while', 'will', 'with', 'would', 'your',
]);

const excerptLimits = { count: 28, bytes: 56_000, units: 36_000, labelUnits: 200 };

const wordRun = /[\p{L}\p{N}]+/gu;
const piecePattern = /[\s\S]{1,1096}(?=\r?\n[ \t]*\r?\n|$)|[\s\S]{1,1100}/gu;

export function keywordsOf(text: string): Set<string> {
  const runs = text.toLowerCase().match(wordRun) ?? [];
  return new Set(runs.filter((run) => run.length >= 3 && !coachStopWords.has(run)));
}

/** A chapter cut at paragraph breaks where it can, and at 1,100 code points where it cannot. */
export function cutIntoPieces(content: string): string[] {
  const pieces = content.trim().match(piecePattern) ?? [];
  return pieces.map((piece) => piece.trim()).filter((piece) => piece !== '');
}

/** The first `units` UTF-16 units of `text`, one fewer where the cut would split a surrogate pair. */
function cutToUnits(text: string, units: number): string {
  const splitsPair = /[\uD800-\uDBFF]/.test(text.charAt(units - 1)) && /[\uDC00-\uDFFF]/.test(text.charAt(units));
  return text.slice(0, splitsPair ? units - 1 : units);
}

interface Candidate extends CoachExcerpt {
  chapterIndex: number;
  score: number;
  index: number;
}

function candidatesOf(book: Book, payload: CoachPayload, current: number): Candidate[] {
  const labels = numberChapters(book.chapters);
  const query = keywordsOf(`${payload.question}\n${payload.passage}`);
  const candidates: Candidate[] = [];
  book.chapters.forEach((chapter, chapterIndex) => {
    if (payload.mode === 'chapter' && chapterIndex === current) return;
    const label = cutToUnits(joinChapterTitle(labels[chapterIndex]).trim(), excerptLimits.labelUnits);
    for (const text of cutIntoPieces(chapter.content)) {
      if (chapterIndex === current && payload.passage.includes(text)) continue;
      let score = 0;
      for (const keyword of keywordsOf(text)) if (query.has(keyword)) score += 1;
      candidates.push({ chapter: label, text, chapterIndex, score, index: candidates.length });
    }
  });
  return candidates;
}

export function selectExcerpts(book: Book, payload: CoachPayload): CoachExcerpt[] {
  const current = book.chapters.findIndex((chapter) => chapter.id === book.activeId);
  if (current < 0) return [];
  const distance = (candidate: Candidate) => Math.abs(candidate.chapterIndex - current);
  const ranked = candidatesOf(book, payload, current).sort(
    (a, b) => b.score - a.score || distance(a) - distance(b) || a.index - b.index,
  );
  let bytes = utf8Length(JSON.stringify({ ...payload, manuscriptExcerpts: [] }));
  let units = 0;
  const chosen: Candidate[] = [];
  for (const candidate of ranked) {
    if (chosen.length === excerptLimits.count) break;
    const cost = utf8Length(JSON.stringify({ chapter: candidate.chapter, text: candidate.text })) + 1;
    if (bytes + cost > excerptLimits.bytes || units + candidate.text.length > excerptLimits.units) continue;
    bytes += cost;
    units += candidate.text.length;
    chosen.push(candidate);
  }
  return chosen.sort((a, b) => a.index - b.index).map(({ chapter, text }) => ({ chapter, text }));
}

export function withExcerpts(book: Book, payload: CoachPayload): CoachPayload {
  if (payload.mode !== undefined && payload.mode !== 'chapter') return payload;
  const manuscriptExcerpts = selectExcerpts(book, payload);
  return manuscriptExcerpts.length === 0 ? payload : { ...payload, manuscriptExcerpts };
}
