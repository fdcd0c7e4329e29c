import type { ReactNode, Ref } from 'react';
import type { Chapter } from './book';
import type { ChapterLabel } from './chapterNumbering';
import { ChapterList, type ChapterListActions } from './ChapterList';
import { formatCount } from './wordCount';

interface ChapterSidebarProps {
  open: boolean;
  chapters: readonly Chapter[];
  labels: ChapterLabel[];
  activeId: string;
  optionsFor: string | null;
  actions: ChapterListActions;
  deletedCount: number;
  bookWords: number;
  /** The book menu block. */
  bookMenu: ReactNode;
  overviewButtonRef: Ref<HTMLButtonElement>;
  onClose(): void;
  onOpenOverview(): void;
  onRecentlyDeleted(): void;
}

export function ChapterSidebar(props: ChapterSidebarProps) {
  return (
    <aside id="chapter-navigation" className="sidebar" aria-label="Your manuscript" hidden={!props.open}>
      <div className="sidebar-heading">
        <button type="button" className="quiet-button close-panel" aria-label="Close chapters" onClick={props.onClose}>
          ×
        </button>
      </div>
      {props.bookMenu}
      <div className="book-overview-link">
        <button ref={props.overviewButtonRef} type="button" className="quiet-button" onClick={props.onOpenOverview}>
          Overview
        </button>
      </div>
      <ChapterList chapters={props.chapters} labels={props.labels} activeId={props.activeId} optionsFor={props.optionsFor} actions={props.actions} />
      <button type="button" className="quiet-button recently-deleted" onClick={props.onRecentlyDeleted}>
        Recently deleted ({props.deletedCount})
      </button>
      <footer className="word-count" aria-label="Word count">
        {formatCount(props.bookWords)} words in this book
      </footer>
    </aside>
  );
}
