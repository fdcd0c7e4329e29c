import type { Ref } from 'react';
import type { Manuscript } from './book';
import { shownBookTitle } from './book';
import { ChevronIcon } from './icons';

interface BookMenuProps {
  title: string;
  otherBooks: Manuscript[];
  open: boolean;
  error: string;
  toggleRef: Ref<HTMLButtonElement>;
  onToggle(): void;
  onSwitch(bookId: string): void;
  onNewBook(): void;
  onDeleteBook(): void;
}

export function BookMenu({ title, otherBooks, open, error, toggleRef, onToggle, onSwitch, onNewBook, onDeleteBook }: BookMenuProps) {
  return (
    <div className="document-context sidebar-book-context">
      <div className="context-item">
        <button
          ref={toggleRef}
          type="button"
          className="quiet-button context-toggle"
          aria-expanded={open}
          aria-controls="book-context"
          onClick={onToggle}
        >
          <span>{shownBookTitle(title)}</span>
          <ChevronIcon />
        </button>
        <div className="context-menu" id="book-context" hidden={!open}>
          {otherBooks.map((book) => (
            <button key={book.id} type="button" className="menu-action" onClick={() => onSwitch(book.id)}>
              {shownBookTitle(book.title)}
            </button>
          ))}
          <button type="button" className="menu-action" onClick={onNewBook}>
            New book…
          </button>
          <button type="button" className="menu-action delete-book-action" onClick={onDeleteBook}>
            Delete this book…
          </button>
          {error && (
            <p className="import-error" role="alert">
              {error}
            </p>
          )}
        </div>
      </div>
    </div>
  );
}
