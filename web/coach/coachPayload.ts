// The question payloads the coach panel sends with `ask_coach`, one shape per session kind.
// Member order matters: the excerpt budget measures the payload's JSON text as written here.

import type { PassageSelection } from '../editor';
import type { BookNotes, Character } from '../workspace/book';

export interface CoachExcerpt {
  chapter: string;
  text: string;
}

export interface CoachHistoryEntry {
  question: string;
  answer: string;
}

/** One answered question of a panel. */
export interface CoachTurn extends CoachHistoryEntry {
  passage: string;
}

export type CoachNotes = Partial<BookNotes> & { characters: Character[]; plot: string };

export interface CoachPayload {
  mode?: 'general' | 'chapter' | 'layout';
  question: string;
  passage: string;
  notes: CoachNotes;
  history: CoachHistoryEntry[];
  manuscriptExcerpts?: CoachExcerpt[];
}

const chapterQuestion = 'Analyse this chapter';
const layoutQuestion = 'Show another paragraph layout using exactly my words.';
const maxChapterUnits = 40_000;
const maxChapterBytes = 64_000;
const historyTurns = 6;

const emptyNotes = (): CoachNotes => ({ characters: [], plot: '' });

function historyOf(conversation: readonly CoachTurn[]): CoachHistoryEntry[] {
  return conversation.slice(-historyTurns).map(({ question, answer }) => ({ question, answer }));
}

export function generalPayload(question: string, conversation: readonly CoachTurn[]): CoachPayload {
  return { mode: 'general', question, passage: '', notes: emptyNotes(), history: historyOf(conversation) };
}

/** The notes are copied now, so a retry resends them as they were. */
export function askPayload(
  question: string,
  selection: PassageSelection,
  notes: BookNotes,
  conversation: readonly CoachTurn[],
): CoachPayload {
  return { question, passage: selection.text, notes: structuredClone(notes), history: historyOf(conversation) };
}

export function chapterPayload(chapterText: string, notes: BookNotes): CoachPayload {
  const chapterNotes: CoachNotes = emptyNotes();
  if (notes.tense) chapterNotes.tense = notes.tense;
  if (notes.pointOfView) chapterNotes.pointOfView = notes.pointOfView;
  return { mode: 'chapter', question: chapterQuestion, passage: chapterText, notes: chapterNotes, history: [] };
}

export function layoutPayload(selection: PassageSelection): CoachPayload {
  return { mode: 'layout', question: layoutQuestion, passage: selection.text, notes: emptyNotes(), history: [] };
}

export function utf8Length(text: string): number {
  return new TextEncoder().encode(text).length;
}

/** A chapter review the core would refuse, or that would drown the coach, is not sent. */
export function chapterTooLong(payload: CoachPayload): boolean {
  return payload.passage.length > maxChapterUnits || utf8Length(JSON.stringify(payload)) > maxChapterBytes;
}

export function isLayoutPayload(payload: CoachPayload): boolean {
  return payload.mode === 'layout';
}
