import { useEffect, useId, useRef, useState, type SyntheticEvent } from 'react';
import type { LayoutPreview } from './layoutAnswer';

export const staleText = 'The passage has changed. Keep your latest version and request a new preview.';
export const applyFailedText =
  'This passage cannot use that layout safely. Your original is unchanged. Try selecting ordinary paragraphs again.';

export interface LayoutPreviewDialogProps {
  preview: LayoutPreview;
  stale: boolean;
  onApply: () => boolean;
  onClose: () => void;
}

/** Opens modally while mounted; gives the focus back to where it was when it goes. */
function useModal() {
  const dialog = useRef<HTMLDialogElement>(null);
  useEffect(() => {
    const element = dialog.current;
    const before = document.activeElement;
    element?.showModal();
    return () => {
      element?.close();
      if (before instanceof HTMLElement && before.isConnected) before.focus({ preventScroll: true });
    };
  }, []);
  return dialog;
}

export function LayoutPreviewDialog({ preview, stale, onApply, onClose }: LayoutPreviewDialogProps) {
  const dialog = useModal();
  const headingId = useId();
  const [applyFailed, setApplyFailed] = useState(false);

  const cancel = (event: SyntheticEvent<HTMLDialogElement>) => {
    event.preventDefault();
    onClose();
  };
  const apply = () => {
    if (onApply()) onClose();
    else setApplyFailed(true);
  };

  return (
    <dialog ref={dialog} className="layout-dialog" aria-labelledby={headingId} onCancel={cancel}>
      <h2 id={headingId}>One possible layout</h2>
      <div className="layout-comparison">
        <section aria-label="Original passage">
          <h3>Original</h3>
          <div className="layout-passage">{preview.original}</div>
        </section>
        <section aria-label="Suggested layout">
          <h3>Suggested layout</h3>
          <div className="layout-passage">{preview.layout}</div>
        </section>
      </div>
      <p>{preview.explanation}</p>
      {stale && <p role="status">{staleText}</p>}
      {applyFailed && <p role="alert">{applyFailedText}</p>}
      <div className="dialog-actions">
        <button type="button" className="quiet-button" onClick={onClose}>
          Keep original
        </button>
        <button type="button" className="import-confirm" disabled={stale} onClick={apply}>
          Use this layout
        </button>
      </div>
    </dialog>
  );
}
