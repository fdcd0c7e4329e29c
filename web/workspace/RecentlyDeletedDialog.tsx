import { shownBookTitle, type Book } from './book';
import { BookDialog, DialogError } from './BookDialog';
import { useDialogOperation } from './useDialogOperation';

export interface RecentlyDeletedDialogProps {
  book: Book;
  onCancel: () => void;
  onRestore: (chapterId: string) => Promise<unknown>;
}

export function RecentlyDeletedDialog({ book, onCancel, onRestore }: RecentlyDeletedDialogProps) {
  const { busy, errorText, run } = useDialogOperation();
  const deleted = book.deletedChapters;
  return (
    <BookDialog title="Recently deleted" onCancel={onCancel} busy={busy}>
      <p>
        Deleted chapters from <strong>{shownBookTitle(book.title)}</strong> stay here until you restore them. They
        are not automatically removed.
      </p>
      <ul className="deleted-list">
        {deleted.map((chapter, index) => {
          const shownTitle = chapter.title || 'Untitled chapter';
          return (
            // Entries may share an identifier, so the position keys them.
            <li key={index}>
              <span>{shownTitle}</span>
              <button
                type="button"
                className="quiet-button"
                aria-label={`Restore ${shownTitle}`}
                disabled={busy}
                onClick={() => run(() => onRestore(chapter.id))}
              >
                Restore
              </button>
            </li>
          );
        })}
      </ul>
      {deleted.length === 0 && <p>No deleted chapters in this book.</p>}
      <DialogError text={errorText} />
      <div className="dialog-actions">
        <button type="button" className="quiet-button" disabled={busy} onClick={onCancel}>
          Close
        </button>
      </div>
    </BookDialog>
  );
}
