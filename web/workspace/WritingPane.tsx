import { useLayoutEffect, useRef, type ReactNode } from 'react';
import type { ChapterLabel } from './chapterNumbering';
import { ErrorBanner } from './ErrorBanner';
import { formatCount } from './wordCount';

interface WritingPaneProps {
  errorText: string;
  saveStatus: string;
  label: ChapterLabel;
  chapterWords: number;
  /** Names the open chapter: another one opens at its top, not at the scroll offset of the last. */
  chapterKey: string;
  /** The chapter editor. */
  editor: ReactNode;
  onRetrySave(): void;
  onTitleChange(subtitle: string): void;
  onTitleEnter(): void;
}

export function WritingPane(props: WritingPaneProps) {
  const { label } = props;
  const pageScroll = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (pageScroll.current) pageScroll.current.scrollTop = 0;
  }, [props.chapterKey]);
  return (
    <main className="writing-pane">
      {props.errorText && <ErrorBanner errorText={props.errorText} onRetry={props.onRetrySave} />}
      <div ref={pageScroll} className="page-scroll">
        <section className="manuscript" aria-label="Chapter editor">
          <header className="chapter-opening">
            <h1>{label.label}</h1>
            <input
              className="chapter-title"
              aria-label="Chapter title"
              placeholder="Add chapter title"
              value={label.subtitle}
              onChange={(event) => props.onTitleChange(event.target.value)}
              onKeyDown={(event) => {
                if (event.key !== 'Enter') return;
                event.preventDefault();
                props.onTitleEnter();
              }}
            />
          </header>
          {props.editor}
        </section>
      </div>
      <footer className="chapter-word-count">{formatCount(props.chapterWords)} words in this chapter</footer>
      <span className="sr-only" role="status" aria-live="polite">
        {props.saveStatus}
      </span>
    </main>
  );
}
