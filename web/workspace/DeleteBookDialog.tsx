import { shownBookTitle, type Book } from './book';
import { BookDialog, ConfirmActions, DialogError } from './BookDialog';
import { useDialogOperation } from './useDialogOperation';

export interface DeleteBookDialogProps {
  book: Book;
  onCancel: () => void;
  onConfirm: () => Promise<unknown>;
}

export function DeleteBookDialog({ book, onCancel, onConfirm }: DeleteBookDialogProps) {
  const { busy, errorText, run } = useDialogOperation();
  return (
    <BookDialog title="Delete book?" onCancel={onCancel} busy={busy}>
      <p>
        Delete <strong>“{shownBookTitle(book.title)}”</strong> from Tessaline, including its chapters and notes? You
        can’t undo this in Tessaline.
      </p>
      {book.otherBooks.length === 0 && <p>Tessaline will open a new blank book.</p>}
      <DialogError text={errorText} />
      <ConfirmActions busy={busy} onCancel={onCancel} label="Delete book" onConfirm={() => run(onConfirm)} />
    </BookDialog>
  );
}
