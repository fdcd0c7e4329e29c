import { useEffect, useId, useRef, type ReactNode, type SyntheticEvent } from 'react';

export interface BookDialogProps {
  title: string;
  children: ReactNode;
  onCancel: () => void;
  busy?: boolean;
}

/** The modal frame of the book and chapter dialogs: open while mounted, closed when unmounted. */
export function BookDialog({ title, children, onCancel, busy = false }: BookDialogProps) {
  const dialog = useRef<HTMLDialogElement>(null);
  const headingId = useId();

  useEffect(() => {
    const element = dialog.current;
    element?.showModal();
    return () => element?.close();
  }, []);

  // The dialog never closes itself: the workspace decides, and not while an operation runs.
  const handleCancel = (event: SyntheticEvent<HTMLDialogElement>) => {
    event.preventDefault();
    if (!busy) onCancel();
  };

  return (
    <dialog ref={dialog} className="book-dialog" aria-labelledby={headingId} onCancel={handleCancel}>
      <h2 id={headingId}>{title}</h2>
      {children}
    </dialog>
  );
}

export function DialogError({ text }: { text: string }) {
  if (text === '') return null;
  return (
    <p className="import-error" role="alert">
      {text}
    </p>
  );
}

/** Cancel and one destructive action, both disabled while the operation runs. */
export function ConfirmActions({ busy, onCancel, label, onConfirm }: {
  busy: boolean;
  onCancel: () => void;
  label: string;
  onConfirm: () => void;
}) {
  return (
    <div className="dialog-actions">
      <button type="button" className="quiet-button" disabled={busy} onClick={onCancel}>
        Cancel
      </button>
      <button type="button" className="destructive-button" disabled={busy} onClick={onConfirm}>
        {label}
      </button>
    </div>
  );
}
