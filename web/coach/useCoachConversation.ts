// One panel's conversation with the coach: one request at a time, outcomes of a panel that
// has gone dropped, the last payload kept after a failure for the retry.

import { useEffect, useRef, useState } from 'react';
import type { PassageSelection } from '../editor';
import { invoke } from '../shell/bridge';
import type { Book } from '../workspace/book';
import type { CoachSession } from '../workspace/coachSession';
import { failureText } from '../workspace/persistence';
import { withExcerpts } from './coachExcerpts';
import {
  askPayload,
  chapterPayload,
  chapterTooLong,
  generalPayload,
  isLayoutPayload,
  layoutPayload,
  type CoachPayload,
  type CoachTurn,
} from './coachPayload';
import { fitsLayoutLimits, parseLayoutAnswer, type LayoutPreview } from './layoutAnswer';

const layoutRefusedText =
  'That layout could not be checked without changing your words. Your original is safe. Try again.';
const chapterTooLongText =
  'This chapter is too long to review in one go. Use Ask on a selected passage to get feedback on a section.';

export function canAsk(session: CoachSession, draft: string): boolean {
  if (draft.trim() === '') return false;
  return session.kind !== 'ask' || (session.selection?.text.trim() ?? '') !== '';
}

export function useCoachConversation(session: CoachSession, book: Book) {
  const [questionDraft, setQuestionDraft] = useState('');
  const [conversation, setConversation] = useState<CoachTurn[]>([]);
  const [pendingPayload, setPendingPayload] = useState<CoachPayload | null>(null);
  const [coachError, setCoachError] = useState('');
  const [coachWaiting, setCoachWaiting] = useState(false);
  const [layoutPreview, setLayoutPreview] = useState<LayoutPreview | null>(null);
  const requestInFlight = useRef(false);
  const panelMounted = useRef(true);
  const started = useRef(false);
  const layoutSelection = useRef<PassageSelection | null>(null);

  useEffect(() => {
    panelMounted.current = true;
    return () => {
      panelMounted.current = false;
    };
  }, []);

  const fail = (text: string) => setCoachError(text);
  const succeed = (payload: CoachPayload, answer: string) => {
    if (isLayoutPayload(payload)) {
      const preview = parseLayoutAnswer(answer, payload.passage);
      if (!preview) return fail(layoutRefusedText);
      const selection = layoutSelection.current;
      if (selection) setLayoutPreview({ ...preview, selection });
    } else {
      setConversation((turns) => [...turns, { question: payload.question, answer, passage: payload.passage }]);
    }
    setQuestionDraft((draft) => (draft.trim() === payload.question ? '' : draft));
    setPendingPayload(null);
  };

  const sendToCoach = async (payload: CoachPayload) => {
    if (requestInFlight.current) return;
    requestInFlight.current = true;
    setCoachWaiting(true);
    setPendingPayload(payload);
    setCoachError('');
    try {
      const answer = await invoke<string>('ask_coach', { payload });
      if (panelMounted.current) succeed(payload, answer);
    } catch (failure) {
      if (panelMounted.current) fail(failureText(failure));
    } finally {
      requestInFlight.current = false;
      if (panelMounted.current) setCoachWaiting(false);
    }
  };

  const requestLayout = () => {
    const selection = session.selection;
    if (requestInFlight.current || !selection || !fitsLayoutLimits(selection.text)) return;
    layoutSelection.current = { ...selection };
    void sendToCoach(layoutPayload(selection));
  };

  const reviewChapter = () => {
    const payload = chapterPayload(session.chapterText ?? '', book.notes);
    if (chapterTooLong(payload)) fail(chapterTooLongText);
    else void sendToCoach(withExcerpts(book, payload));
  };

  const submitQuestion = () => {
    if (requestInFlight.current || !canAsk(session, questionDraft)) return;
    const question = questionDraft.trim();
    if (session.kind === 'general') void sendToCoach(generalPayload(question, conversation));
    else if (session.kind === 'ask' && session.selection)
      void sendToCoach(withExcerpts(book, askPayload(question, session.selection, book.notes, conversation)));
  };

  const start = () => {
    if (started.current) return;
    started.current = true;
    if (session.kind === 'layout') requestLayout();
    if (session.kind === 'chapter') reviewChapter();
  };

  const retry = () => {
    if (pendingPayload) void sendToCoach(pendingPayload);
  };

  return {
    questionDraft, setQuestionDraft, conversation, pendingPayload, coachError, coachWaiting, layoutPreview,
    start, submitQuestion, retry,
  };
}
