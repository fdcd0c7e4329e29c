import type { PassageSelection } from '../editor';
import { freshId } from './freshId';

export type CoachKind = 'general' | 'ask' | 'layout' | 'chapter';

/** The open coach conversation, read by the coach panel. */
export interface CoachSession {
  sessionId: string;
  kind: CoachKind;
  /** "ask" and "layout": the passage, kept up to date while the writer edits; null once it has gone. */
  selection?: PassageSelection | null;
  /** "chapter": the chapter's Markdown when the session opened. */
  chapterText?: string;
}

export type CoachSessionFields = Pick<CoachSession, 'selection' | 'chapterText'>;

export function newCoachSession(kind: CoachKind, fields: CoachSessionFields = {}): CoachSession {
  return { sessionId: freshId(), kind, ...fields };
}

/** Where the editor says the highlighted passage now stands; only passage sessions follow it. */
export function trackPassage(session: CoachSession | null, selection: PassageSelection | null): CoachSession | null {
  if (!session || (session.kind !== 'ask' && session.kind !== 'layout')) return session;
  return { ...session, selection };
}
