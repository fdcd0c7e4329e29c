import type { Chapter } from './book';
import type { ChapterOptions } from './chapterOptionsPlacement';

interface ChapterOptionsMenuProps {
  options: ChapterOptions;
  /** The chapter the menu was opened for; undefined once it has gone. */
  chapter: Chapter | undefined;
  onAnalyse(chapterId: string): void;
  onDelete(chapter: Chapter | undefined): void;
}

export function ChapterOptionsMenu({ options, chapter, onAnalyse, onDelete }: ChapterOptionsMenuProps) {
  const analysable = chapter !== undefined && chapter.content.trim() !== '';
  return (
    <div
      className="chapter-options"
      role="menu"
      aria-label="Chapter options"
      style={{ top: options.top, left: options.left }}
    >
      <button type="button" role="menuitem" disabled={!analysable} onClick={() => onAnalyse(options.chapterId)}>
        Analyse this chapter
      </button>
      <button type="button" role="menuitem" className="delete-chapter-action" onClick={() => onDelete(chapter)}>
        Delete chapter…
      </button>
    </div>
  );
}
