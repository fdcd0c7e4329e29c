import { useMemo, useRef, useState, type RefObject } from 'react';
import { sameWords } from '../layout/sameWords';
import { shiftHighlightRange } from '../layout/shiftHighlightRange';
import type { ProofIssue, ProofreaderHost } from '../proofreading/types';
import type { ChapterEditorHandle, ChapterEditorProps, PassageSelection } from '../types';
import { emptyHistory, recordReplacement, redoText, undoText } from './sourceHistory';
import { sourceProofText } from './sourceProofText';
import { textareaSelection } from './textareaSelection';

export interface SourceEditing {
  handle: ChapterEditorHandle;
  host: Omit<ProofreaderHost, 'revision'>;
  /** Takes a change the writer typed. */
  typed(newText: string): void;
  /** Own undo (redo with `redo`): true when it replaced the text. */
  undo(redo: boolean): boolean;
}

/** The source editor's text, highlight, issues and own undo history, with every way of changing them. */
export function useSourceEditing(props: ChapterEditorProps, area: RefObject<HTMLTextAreaElement | null>) {
  const latestProps = useRef(props);
  latestProps.current = props;
  const [text, setText] = useState(props.initialContent);
  const storedText = useRef(props.initialContent);
  const [issues, setIssues] = useState<ProofIssue[]>([]);
  const [highlight, setHighlightState] = useState<PassageSelection | null>(null);
  // The handlers read the highlight as it is now, not as the last render saw it.
  const currentHighlight = useRef<PassageSelection | null>(null);
  const history = useRef(emptyHistory());

  const editing = useMemo((): SourceEditing => {
    const setHighlight = (passage: PassageSelection | null) => {
      currentHighlight.current = passage;
      setHighlightState(passage);
    };
    // Every change of the text, typed or made by the page, moves the highlight and is reported.
    const commitText = (oldText: string, newText: string) => {
      const shifted = shiftHighlightRange(oldText, newText, currentHighlight.current);
      setHighlight(shifted);
      storedText.current = newText;
      setText(newText);
      latestProps.current.onChange?.(newText);
      latestProps.current.onFeedbackChange?.(shifted);
    };
    // Writing the value moves the text area's caret to the end; it goes back to `caret`, where
    // the change happened, so the next key lands there.
    const replaceSourceText = (newText: string, caret: number) => {
      const oldText = area.current ? area.current.value : storedText.current;
      if (area.current) {
        area.current.value = newText;
        area.current.setSelectionRange(caret, caret);
      }
      commitText(oldText, newText);
    };
    // Replaces the stretch from `from` to `to` of the current text and records it for undo.
    const replaceRecorded = (oldText: string, from: number, to: number, inserted: string) => {
      const newText = oldText.slice(0, from) + inserted + oldText.slice(to);
      const afterCaret = from + inserted.length;
      recordReplacement(history.current, { before: oldText, after: newText, beforeCaret: to, afterCaret });
      replaceSourceText(newText, afterCaret);
    };
    const applyLayout = (selection: PassageSelection, layout: string): boolean => {
      const passage = currentHighlight.current;
      const value = area.current?.value;
      if (value === undefined || !passage || passage.from !== selection.from || passage.to !== selection.to) return false;
      if (value.slice(selection.from, selection.to) !== selection.text || !sameWords(selection.text, layout)) return false;
      replaceRecorded(value, selection.from, selection.to, layout);
      setHighlight(null);
      latestProps.current.onFeedbackChange?.(null);
      return true;
    };
    const apply = (issue: ProofIssue, replacement: string): boolean => {
      const value = area.current?.value;
      if (value === undefined || value.slice(issue.from, issue.to) !== issue.text) return false;
      replaceRecorded(value, issue.from, issue.to, replacement);
      area.current?.focus({ preventScroll: true });
      return true;
    };
    const selectionAction = (kind: Parameters<ChapterEditorHandle['selectionAction']>[0]): boolean => {
      const selection = textareaSelection(area.current);
      const onFeedback = latestProps.current.onFeedback;
      if (!selection || !onFeedback) return false;
      setHighlight(selection);
      onFeedback(selection, kind);
      return true;
    };
    return {
      handle: {
        selectionAction,
        format: () => undefined,
        focus: (options) => area.current?.focus(options),
        applyLayout,
        clearFeedback: () => setHighlight(null),
      },
      host: {
        read: () => sourceProofText(area.current ? area.current.value : storedText.current),
        decorate: (list) => setIssues(list),
        apply,
      },
      typed: (newText) => commitText(storedText.current, newText),
      undo: (redo) => {
        const value = area.current?.value ?? storedText.current;
        const restored = redo ? redoText(history.current, value) : undoText(history.current, value);
        if (restored === null) return false;
        replaceSourceText(restored.text, restored.caret);
        return true;
      },
    };
  }, [area]);

  return { text, issues, highlight, editing };
}
