import { useEffect, useRef } from 'react';
import type { ProofIssue } from '../editor';
import type { PopupPlace } from './placeProofPopup';
import { useProofPopupDismissal } from './useProofPopupDismissal';

interface ProofPopupProps {
  place: PopupPlace;
  /** The issue shown, or null for the failure view. */
  issue: ProofIssue | null;
  error: string;
  onClose(): void;
  onReplace(replacement: string): void;
  onIgnore(): void;
  onTryAgain(): void;
}

const kindTitle = (issue: ProofIssue) => (issue.kind === 'spelling' ? 'Spelling' : 'Grammar');

function Heading({ title, onClose }: { title: string; onClose(): void }) {
  return (
    <div className="proof-popup-heading">
      <span>{title}</span>
      <button type="button" className="quiet-button" aria-label="Close spelling and grammar" onClick={onClose}>
        ×
      </button>
    </div>
  );
}

function IssueView({ issue, onClose, onReplace, onIgnore }: Omit<ProofPopupProps, 'place' | 'issue' | 'error' | 'onTryAgain'> & { issue: ProofIssue }) {
  return (
    <>
      <Heading title={kindTitle(issue)} onClose={onClose} />
      <p>
        <q>{issue.text}</q> · {issue.message}
      </p>
      <div className="proof-replacements">
        {issue.replacements.map((replacement, index) => (
          <button
            key={index}
            type="button"
            className="quiet-button"
            aria-label={`Replace with ${replacement === '' ? 'nothing' : replacement}`}
            onClick={() => onReplace(replacement)}
          >
            {replacement === '' ? 'Remove' : replacement}
          </button>
        ))}
        <button type="button" className="quiet-button" onClick={onIgnore}>
          Ignore
        </button>
      </div>
    </>
  );
}

function FailureView({ error, onClose, onTryAgain }: Pick<ProofPopupProps, 'error' | 'onClose' | 'onTryAgain'>) {
  return (
    <>
      <Heading title="Spelling and grammar" onClose={onClose} />
      <p className="import-error" role="alert">
        {error}
      </p>
      <button type="button" className="quiet-button" onClick={onTryAgain}>
        Try again
      </button>
    </>
  );
}

/** The suggestion popup for one issue, or the failure's details. */
export function ProofPopup(props: ProofPopupProps) {
  const { place, issue, onClose } = props;
  const popup = useRef<HTMLDivElement>(null);
  useProofPopupDismissal(popup, onClose);
  useEffect(() => {
    const frame = requestAnimationFrame(() => {
      popup.current?.querySelector<HTMLElement>('button, input, select')?.focus({ preventScroll: true });
    });
    return () => cancelAnimationFrame(frame);
  }, [place]);
  return (
    <div
      ref={popup}
      className="proof-popup"
      role="dialog"
      aria-label={issue ? `${kindTitle(issue)} suggestion` : 'Spelling and grammar'}
      style={{ left: place.left, top: place.top }}
    >
      {issue ? <IssueView {...props} issue={issue} /> : <FailureView {...props} />}
    </div>
  );
}
