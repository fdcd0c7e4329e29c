import { useImperativeHandle, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import type { ProofIssue, ProofreaderHandle } from '../proofreading/types';
import type { ChapterEditorProps } from '../types';
import { SourceLayers } from './SourceLayers';
import { useAutoGrow } from './useAutoGrow';
import { useSourceEditing, type SourceEditing } from './useSourceEditing';
import { useWindowMoves } from './useWindowMoves';

const SOURCE_NOTICE =
  'This chapter contains formatting Marlowen cannot display yet. Its Markdown is shown here so you can keep editing without losing it.';
const LARGE_CHAPTER_NOTICE =
  'This chapter is too long to show with its formatting. Its Markdown is shown here a part at a time, so you can keep editing without losing it.';

// Cmd or Ctrl with Shift and Enter asks the coach; Cmd or Ctrl with Z undoes (with Shift redoes,
// as Ctrl with Y does) the page's own replacements while the text still matches them, else the
// text area's undo runs.
function onShortcut(event: KeyboardEvent<HTMLTextAreaElement>, editing: SourceEditing): void {
  if (!event.metaKey && !event.ctrlKey) return;
  const key = event.key.toLowerCase();
  if (event.shiftKey && event.key === 'Enter') {
    if (editing.handle.selectionAction('ask')) event.preventDefault();
  } else if (!event.altKey && key === 'z') {
    if (editing.undo(event.shiftKey)) event.preventDefault();
  } else if (event.ctrlKey && !event.altKey && !event.shiftKey && key === 'y') {
    if (editing.undo(true)) event.preventDefault();
  }
}

// The first drawn issue holding a collapsed caret, with a rectangle of no size at the pointer. The
// text area's text starts at `start` in the chapter.
function selectIssueAtCaret(
  event: MouseEvent<HTMLTextAreaElement>,
  start: number,
  issues: readonly ProofIssue[],
  proofreader: ProofreaderHandle | null,
) {
  const { selectionStart, selectionEnd } = event.currentTarget;
  if (selectionStart !== selectionEnd) return;
  const caret = start + selectionStart;
  const index = issues.findIndex((issue) => issue.from <= caret && caret < issue.to);
  if (index >= 0) proofreader?.select(index, new DOMRect(event.clientX, event.clientY, 0, 0));
}

/**
 * The chapter's Markdown in a plain text area, for chapters the rich editor cannot show without
 * loss; a chapter too long to lay out is shown a window of it at a time.
 */
export function SourceChapterEditor(props: ChapterEditorProps) {
  const area = useRef<HTMLTextAreaElement>(null);
  const proofreader = useRef<ProofreaderHandle | null>(null);
  const { shown, issues, highlight, editing } = useSourceEditing(props, area);
  useAutoGrow(area, shown.value, editing.text.windowed);
  const moveOnKey = useWindowMoves(area, editing);
  useImperativeHandle(props.ref, () => editing.handle, [editing]);
  // The text area's value is its own from the start on; the editor writes it when it changes the text.
  const [firstValue] = useState(shown.value);
  // A window's text may stand at another place in the chapter with the same letters.
  const revision = editing.text.windowed ? shown : shown.value;

  const Proofreader = props.proofreader;
  return (
    <>
      <p className="source-notice" role="note">
        {editing.text.windowed ? LARGE_CHAPTER_NOTICE : SOURCE_NOTICE}
      </p>
      <div className="source-editor-wrap">
        <SourceLayers text={shown.value} start={shown.start} highlight={highlight} issues={issues} />
        <textarea
          ref={area}
          className="prose source-prose"
          aria-label="Chapter text"
          spellCheck={false}
          autoCorrect="off"
          autoCapitalize="off"
          defaultValue={firstValue}
          onChange={(event) => editing.typed(event.currentTarget.value)}
          onKeyDown={(event) => {
            onShortcut(event, editing);
            moveOnKey(event);
          }}
          onClick={(event) => selectIssueAtCaret(event, shown.start, issues, proofreader.current)}
        />
      </div>
      {Proofreader ? <Proofreader revision={revision} {...editing.host} ref={proofreader} /> : null}
    </>
  );
}
