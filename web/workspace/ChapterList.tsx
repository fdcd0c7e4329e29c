import { memo } from 'react';
import type { Chapter } from './book';
import type { ChapterLabel } from './chapterNumbering';

export interface ChapterListActions {
  onChooseChapter(chapterId: string): void;
  onChapterOptions(chapterId: string, button: HTMLButtonElement): void;
  onNewChapter(): void;
}

interface ChapterListProps {
  chapters: readonly Chapter[];
  /** The same list while no title changes. */
  labels: ChapterLabel[];
  activeId: string;
  optionsFor: string | null;
  /** The same actions for the life of the workspace. */
  actions: ChapterListActions;
}

const sameRows = (a: readonly Chapter[], b: readonly Chapter[]) =>
  a.length === b.length && a.every((chapter, i) => chapter.id === b[i].id && chapter.title === b[i].title);

// A key changes the text of one chapter, which no row shows: the rows render again only when
// what they show changes.
const unchanged = (before: ChapterListProps, after: ChapterListProps) =>
  before.labels === after.labels &&
  before.activeId === after.activeId &&
  before.optionsFor === after.optionsFor &&
  before.actions === after.actions &&
  sameRows(before.chapters, after.chapters);

export const ChapterList = memo(function ChapterList({ chapters, labels, activeId, optionsFor, actions }: ChapterListProps) {
  return (
    <nav className="chapter-list" aria-label="Chapters">
      {chapters.map((chapter, index) => {
        const active = chapter.id === activeId;
        return (
          <div key={chapter.id} className="chapter-row">
            <button
              type="button"
              className={active ? 'chapter-link selected' : 'chapter-link'}
              aria-current={active ? 'page' : undefined}
              onClick={() => actions.onChooseChapter(chapter.id)}
            >
              <span className="chapter-name">{labels[index].label}</span>
            </button>
            <button
              type="button"
              className="chapter-more quiet-button"
              aria-label={`Options for ${chapter.title || 'Untitled chapter'}`}
              aria-expanded={optionsFor === chapter.id}
              onClick={(event) => actions.onChapterOptions(chapter.id, event.currentTarget)}
            >
              ⋯
            </button>
          </div>
        );
      })}
      <button type="button" className="new-chapter quiet-button" onClick={actions.onNewChapter}>
        + New chapter
      </button>
    </nav>
  );
}, unchanged);
