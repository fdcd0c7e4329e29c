import type { ReactNode, Ref } from 'react';
import type { Chapter } from './book';
import type { ChapterLabel } from './chapterNumbering';
import { formatCount } from './wordCount';

interface ChapterSidebarProps {
  open: boolean;
  chapters: Chapter[];
  labels: ChapterLabel[];
  activeId: string;
  optionsFor: string | null;
  deletedCount: number;
  bookWords: number;
  /** The book menu block. */
  bookMenu: ReactNode;
  overviewButtonRef: Ref<HTMLButtonElement>;
  onClose(): void;
  onOpenOverview(): void;
  onChooseChapter(chapterId: string): void;
  onChapterOptions(chapterId: string, button: HTMLButtonElement): void;
  onNewChapter(): void;
  onRecentlyDeleted(): void;
}

export function ChapterSidebar(props: ChapterSidebarProps) {
  const { chapters, labels, activeId, optionsFor } = props;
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
      <nav className="chapter-list" aria-label="Chapters">
        {chapters.map((chapter, index) => {
          const active = chapter.id === activeId;
          return (
            <div key={chapter.id} className="chapter-row">
              <button
                type="button"
                className={active ? 'chapter-link selected' : 'chapter-link'}
                aria-current={active ? 'page' : undefined}
                onClick={() => props.onChooseChapter(chapter.id)}
              >
                <span className="chapter-name">{labels[index].label}</span>
              </button>
              <button
                type="button"
                className="chapter-more quiet-button"
                aria-label={`Options for ${chapter.title || 'Untitled chapter'}`}
                aria-expanded={optionsFor === chapter.id}
                onClick={(event) => props.onChapterOptions(chapter.id, event.currentTarget)}
              >
                ⋯
              </button>
            </div>
          );
        })}
        <button type="button" className="new-chapter quiet-button" onClick={props.onNewChapter}>
          + New chapter
        </button>
      </nav>
      <button type="button" className="quiet-button recently-deleted" onClick={props.onRecentlyDeleted}>
        Recently deleted ({props.deletedCount})
      </button>
      <footer className="word-count" aria-label="Word count">
        {formatCount(props.bookWords)} words in this book
      </footer>
    </aside>
  );
}
