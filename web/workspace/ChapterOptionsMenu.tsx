import { useEffect, useRef, type KeyboardEvent } from 'react';
import type { Chapter } from './book';
import type { ChapterOptions } from './chapterOptionsPlacement';
import { menuKeyTarget } from './menuKeys';

interface ChapterOptionsMenuProps {
  options: ChapterOptions;
  /** The chapter the menu was opened for; undefined once it has gone. */
  chapter: Chapter | undefined;
  onAnalyse(chapterId: string): void;
  onDelete(chapter: Chapter | undefined): void;
  /** Escape: the menu closes and its "⋯" button takes the focus back. */
  onDismiss(): void;
}

const enabledItems = (menu: HTMLElement) => [...menu.querySelectorAll<HTMLButtonElement>('[role="menuitem"]:not(:disabled)')];

export function ChapterOptionsMenu({ options, chapter, onAnalyse, onDelete, onDismiss }: ChapterOptionsMenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  const analysable = chapter !== undefined && chapter.content.trim() !== '';

  // The menu stands after the whole sidebar: without this, Tab would reach it last.
  useEffect(() => {
    if (menu.current) enabledItems(menu.current)[0]?.focus();
  }, [options.chapterId]);

  const handleKey = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      onDismiss();
      return;
    }
    const items = enabledItems(event.currentTarget);
    const target = menuKeyTarget(event.key, items.indexOf(document.activeElement as HTMLButtonElement), items.length);
    if (target === null) return;
    event.preventDefault();
    items[target].focus();
  };

  return (
    <div
      ref={menu}
      className="chapter-options"
      role="menu"
      aria-label="Chapter options"
      style={{ top: options.top, left: options.left }}
      onKeyDown={handleKey}
    >
      <button type="button" role="menuitem" tabIndex={-1} disabled={!analysable} onClick={() => onAnalyse(options.chapterId)}>
        Analyse this chapter
      </button>
      <button type="button" role="menuitem" tabIndex={-1} className="delete-chapter-action" onClick={() => onDelete(chapter)}>
        Delete chapter…
      </button>
    </div>
  );
}
