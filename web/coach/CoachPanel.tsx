import { useEffect, useLayoutEffect, useRef } from 'react';
import type { PassageSelection } from '../editor';
import { activeChapter, type Book } from '../workspace/book';
import type { CoachKind, CoachSession } from '../workspace/coachSession';
import { isLayoutPayload, type CoachTurn } from './coachPayload';
import { fitsLayoutLimits, previewStale } from './layoutAnswer';
import { LayoutPreviewDialog } from './LayoutPreviewDialog';
import { SupportResizeHandle } from './SupportResizeHandle';
import type { SupportSize } from './supportBounds';
import { canAsk, useCoachConversation } from './useCoachConversation';

export interface CoachPanelProps {
  passage: CoachSession;
  book: Book;
  size: SupportSize;
  onResize: (size: SupportSize) => void;
  onClose: () => void;
  onAnalyse: () => void;
  onRestructure: (selection: PassageSelection) => void;
  onBack: () => void;
  onApplyLayout: (selection: PassageSelection, layout: string) => boolean;
}

const headings: Record<CoachKind, string> = {
  general: 'Ask the coach',
  ask: 'Writing support',
  chapter: 'Chapter review',
  layout: 'Layout',
};

const placeholders: Partial<Record<CoachKind, string>> = {
  general: 'What would you like to ask about writing?',
  ask: 'What would you like to explore?',
};

const paragraphsOf = (answer: string) => answer.split(/\n\s*\n/);

function Turn({ turn, snapshotNote }: { turn: CoachTurn; snapshotNote: boolean }) {
  return (
    <>
      <div className="feedback-question">{turn.question}</div>
      <div className="feedback-answer">
        {paragraphsOf(turn.answer).map((paragraph, i) => (
          <p key={i}>{paragraph}</p>
        ))}
      </div>
      {snapshotNote && <p className="feedback-snapshot-note">About the passage as it was when you asked.</p>}
    </>
  );
}

/** The conversation with the writing coach for one session; a fresh panel for every session. */
export function CoachPanel(props: CoachPanelProps) {
  const { passage: session, book } = props;
  const coach = useCoachConversation(session, book);
  const composer = useRef<HTMLTextAreaElement>(null);
  const closeButton = useRef<HTMLButtonElement>(null);
  const conversationBox = useRef<HTMLDivElement>(null);
  const { kind, selection } = session;
  const hasComposer = kind === 'general' || kind === 'ask';
  const waiting = coach.coachWaiting;
  const pending = coach.pendingPayload;
  const pendingLayout = pending !== null && isLayoutPayload(pending);

  useEffect(() => {
    (composer.current ?? closeButton.current)?.focus({ preventScroll: true });
    coach.start();
    // The start actions run once, when the panel is first shown.
  }, []);

  useLayoutEffect(() => {
    const element = conversationBox.current;
    if (element) element.scrollTop = element.scrollHeight;
  }, [coach.conversation, waiting, coach.coachError]);

  const chapterBlank = (activeChapter(book)?.content.trim() ?? '') === '';
  const snapshotNote = (turn: CoachTurn) => kind === 'ask' && (!selection || turn.passage !== selection.text);
  const waitingText = pendingLayout
    ? 'Looking at the paragraph breaks…'
    : kind === 'chapter'
      ? 'Reading this chapter…'
      : 'Thinking about your question…';
  const retryLabel = pendingLayout ? 'Retry layout' : kind === 'chapter' ? 'Retry analysis' : 'Retry question';
  const preview = coach.layoutPreview;
  const stale = preview !== null && previewStale(preview, selection);

  return (
    <aside className="feedback-panel" aria-label="Writing support">
      <SupportResizeHandle size={props.size} onResize={props.onResize} />
      <div className="panel-heading">
        <strong>{headings[kind]}</strong>
        <button
          ref={closeButton}
          type="button"
          className="quiet-button close-panel"
          aria-label="Close writing support"
          onClick={props.onClose}
        >
          ×
        </button>
      </div>
      <div className="coach-context-actions">
        <button type="button" className="quiet-button support-back" onClick={props.onBack}>
          ‹ Writing support
        </button>
        {hasComposer && (
          <button type="button" className="quiet-button" disabled={waiting || chapterBlank} onClick={props.onAnalyse}>
            Analyse this chapter
          </button>
        )}
        {kind === 'ask' && (
          <button
            type="button"
            className="quiet-button"
            disabled={waiting || !selection || !fitsLayoutLimits(selection.text)}
            onClick={() => selection && props.onRestructure(selection)}
          >
            Restructure selected text
          </button>
        )}
      </div>
      <div ref={conversationBox} className="feedback-conversation" aria-live="polite" aria-busy={waiting}>
        {coach.conversation.map((turn, i) => (
          <Turn key={i} turn={turn} snapshotNote={snapshotNote(turn)} />
        ))}
        {pending && kind !== 'layout' && <div className="feedback-question">{pending.question}</div>}
        {waiting && <p className="feedback-offline">{waitingText}</p>}
        {coach.coachError !== '' && (
          <div className="coach-error" role="alert">
            {coach.coachError}
            {pending && (
              <button type="button" className="quiet-button" onClick={coach.retry}>
                {retryLabel}
              </button>
            )}
          </div>
        )}
      </div>
      {preview && (
        <LayoutPreviewDialog
          preview={preview}
          stale={stale}
          onClose={props.onClose}
          onApply={() => !previewStale(preview, session.selection) && props.onApplyLayout(preview.selection, preview.layout)}
        />
      )}
      {hasComposer && (
        <form
          className="feedback-composer"
          onSubmit={(event) => {
            event.preventDefault();
            coach.submitQuestion();
          }}
        >
          {kind === 'ask' && !selection && (
            <p className="format-help" role="status">
              That passage has been removed. Select another passage to ask about it.
            </p>
          )}
          <textarea
            ref={composer}
            rows={3}
            maxLength={2000}
            aria-label="Your question"
            placeholder={placeholders[kind]}
            value={coach.questionDraft}
            onChange={(event) => coach.setQuestionDraft(event.target.value)}
          />
          <div className="feedback-composer-footer">
            <button type="submit" disabled={waiting || !canAsk(session, coach.questionDraft)}>
              Ask
            </button>
          </div>
          {kind === 'general' && (
            <p className="feedback-preview-note">Sends your question and this discussion to Azure AI via Cloudflare.</p>
          )}
        </form>
      )}
      {kind === 'chapter' && (
        <p className="feedback-preview-note">
          Reviews the chapter as it was when you clicked Analyse. Sends the chapter and relevant excerpts from other
          chapters to Azure AI via Cloudflare.
        </p>
      )}
    </aside>
  );
}
