import type { Chapter } from './book';
import { BookDialog, ConfirmActions, DialogError } from './BookDialog';
import { useDialogOperation } from './useDialogOperation';

export interface DeleteChapterDialogProps {
  chapter: Chapter;
  onlyChapter: boolean;
  onCancel: () => void;
  onConfirm: () => Promise<unknown>;
}

export function DeleteChapterDialog({ chapter, onlyChapter, onCancel, onConfirm }: DeleteChapterDialogProps) {
  const { busy, errorText, run } = useDialogOperation();
  return (
    <BookDialog title="Delete chapter?" onCancel={onCancel} busy={busy}>
      <p>
        Move <strong>“{chapter.title || 'Untitled chapter'}”</strong> to Recently deleted? You can restore its words and
        formatting later.
      </p>
      {onlyChapter && <p>A blank chapter will remain so you still have a place to write.</p>}
      <DialogError text={errorText} />
      <ConfirmActions busy={busy} onCancel={onCancel} label="Delete chapter" onConfirm={() => run(onConfirm)} />
    </BookDialog>
  );
}
