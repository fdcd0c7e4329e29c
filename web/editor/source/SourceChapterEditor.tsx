import { useImperativeHandle, useRef, type KeyboardEvent, type MouseEvent } from 'react';
import type { ProofIssue, ProofreaderHandle } from '../proofreading/types';
import type { ChapterEditorProps } from '../types';
import { SourceLayers } from './SourceLayers';
import { useAutoGrow } from './useAutoGrow';
import { useSourceEditing, type SourceEditing } from './useSourceEditing';

const SOURCE_NOTICE =
  'This chapter contains formatting Marlowen cannot display yet. Its Markdown is shown here so you can keep editing without losing it.';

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

// The first drawn issue holding a collapsed caret, with a rectangle of no size at the pointer.
function selectIssueAtCaret(event: MouseEvent<HTMLTextAreaElement>, issues: readonly ProofIssue[], proofreader: ProofreaderHandle | null) {
  const { selectionStart: caret, selectionEnd } = event.currentTarget;
  if (caret !== selectionEnd) return;
  const index = issues.findIndex((issue) => issue.from <= caret && caret < issue.to);
  if (index >= 0) proofreader?.select(index, new DOMRect(event.clientX, event.clientY, 0, 0));
}

/** The chapter's Markdown in a plain text area, for chapters the rich editor cannot show without loss. */
export function SourceChapterEditor(props: ChapterEditorProps) {
  const area = useRef<HTMLTextAreaElement>(null);
  const proofreader = useRef<ProofreaderHandle | null>(null);
  const { text, issues, highlight, editing } = useSourceEditing(props, area);
  useAutoGrow(area, text);
  useImperativeHandle(props.ref, () => editing.handle, [editing]);

  const Proofreader = props.proofreader;
  return (
    <>
      <p className="source-notice" role="note">
        {SOURCE_NOTICE}
      </p>
      <div className="source-editor-wrap">
        <SourceLayers text={text} highlight={highlight} issues={issues} />
        <textarea
          ref={area}
          className="prose source-prose"
          aria-label="Chapter text"
          spellCheck={false}
          autoCorrect="off"
          autoCapitalize="off"
          defaultValue={props.initialContent}
          onChange={(event) => editing.typed(event.currentTarget.value)}
          onKeyDown={(event) => onShortcut(event, editing)}
          onClick={(event) => selectIssueAtCaret(event, issues, proofreader.current)}
        />
      </div>
      {Proofreader ? <Proofreader revision={text} {...editing.host} ref={proofreader} /> : null}
    </>
  );
}
