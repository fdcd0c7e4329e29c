import { useMemo, useRef, useState, type RefObject } from 'react';
import { sameWords } from '../layout/sameWords';
import { shiftThroughEdit, type TextEdit } from '../layout/shiftHighlightRange';
import type { ProofIssue, ProofreaderHost } from '../proofreading/types';
import type { ChapterEditorHandle, ChapterEditorProps, PassageSelection } from '../types';
import { isLargeChapter } from './largeChapter';
import { emptyHistory, recordReplacement, redoText, undoText } from './sourceHistory';
import { sourceProofText } from './sourceProofText';
import type { SourceWindow } from './sourceWindow';
import { textareaSelection } from './textareaSelection';
import { WindowedText } from './windowedText';

/** What the text area shows: the window's text and where it starts in the chapter. */
export interface ShownWindow {
  start: number;
  value: string;
}

export interface SourceEditing {
  handle: ChapterEditorHandle;
  host: Omit<ProofreaderHost, 'revision'>;
  /** The chapter as the editor holds it. */
  text: WindowedText;
  /** Takes a change the writer typed into the text area. */
  typed(value: string): void;
  /** Own undo (redo with `redo`): true when it replaced the text. */
  undo(redo: boolean): boolean;
  /** Puts `window` of the chapter into the text area, the selection kept by its chapter offsets. */
  show(window: SourceWindow): void;
}

// The text area's selection in chapter offsets.
function chapterSelection(area: HTMLTextAreaElement, start: number) {
  return { from: start + area.selectionStart, to: start + area.selectionEnd, direction: area.selectionDirection };
}

/**
 * The source editor's text, highlight, issues and own undo history, with every way of changing
 * them. Offsets the page sees are the whole chapter's, whatever part the text area holds.
 */
export function useSourceEditing(props: ChapterEditorProps, area: RefObject<HTMLTextAreaElement | null>) {
  const latestProps = useRef(props);
  latestProps.current = props;
  const text = useRef<WindowedText>(null as unknown as WindowedText);
  text.current ??= new WindowedText(props.initialContent, isLargeChapter(props.initialContent));
  const [shown, setShown] = useState<ShownWindow>(() => ({ start: text.current.start, value: text.current.value }));
  const [issues, setIssues] = useState<ProofIssue[]>([]);
  const [highlight, setHighlightState] = useState<PassageSelection | null>(null);
  // The handlers read the highlight as it is now, not as the last render saw it.
  const currentHighlight = useRef<PassageSelection | null>(null);
  const history = useRef(emptyHistory());

  const editing = useMemo((): SourceEditing => {
    const held = text.current;
    const setHighlight = (passage: PassageSelection | null) => {
      currentHighlight.current = passage;
      setHighlightState(passage);
    };
    const showHeld = () => setShown({ start: held.start, value: held.value });
    // Every change of the text, typed or made by the page, moves the highlight and is reported.
    const commitEdit = (edit: TextEdit) => {
      const shifted = shiftThroughEdit(edit, currentHighlight.current, (from, to) => held.slice(from, to));
      setHighlight(shifted);
      showHeld();
      latestProps.current.onChange?.(held.whole());
      latestProps.current.onFeedbackChange?.(shifted);
    };
    // Writing the value moves the text area's caret to the end; it goes back to `caret`, where
    // the change happened, so the next key lands there.
    const replaceSourceText = (newText: string, caret: number) => {
      if (area.current) held.value = area.current.value;
      const { edit } = held.replaced(newText, caret);
      if (area.current) {
        area.current.value = held.value;
        area.current.setSelectionRange(caret - held.start, caret - held.start);
      }
      commitEdit(edit);
    };
    // Replaces the stretch from `from` to `to` of the current text and records it for undo.
    const replaceRecorded = (from: number, to: number, inserted: string) => {
      const oldText = held.whole();
      const newText = oldText.slice(0, from) + inserted + oldText.slice(to);
      const afterCaret = from + inserted.length;
      recordReplacement(history.current, { before: oldText, after: newText, beforeCaret: to, afterCaret });
      replaceSourceText(newText, afterCaret);
    };
    const applyLayout = (selection: PassageSelection, layout: string): boolean => {
      const passage = currentHighlight.current;
      if (!area.current || !passage || passage.from !== selection.from || passage.to !== selection.to) return false;
      if (held.slice(selection.from, selection.to) !== selection.text || !sameWords(selection.text, layout)) return false;
      replaceRecorded(selection.from, selection.to, layout);
      setHighlight(null);
      latestProps.current.onFeedbackChange?.(null);
      return true;
    };
    const apply = (issue: ProofIssue, replacement: string): boolean => {
      if (!area.current || held.slice(issue.from, issue.to) !== issue.text) return false;
      replaceRecorded(issue.from, issue.to, replacement);
      area.current?.focus({ preventScroll: true });
      return true;
    };
    const selectionAction = (kind: Parameters<ChapterEditorHandle['selectionAction']>[0]): boolean => {
      const selection = textareaSelection(area.current, held.start);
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
        read: () => sourceProofText(area.current ? area.current.value : held.value, held.start),
        decorate: (list) => setIssues(list),
        apply,
      },
      text: held,
      typed: (value) => commitEdit(held.typed(value)),
      undo: (redo) => {
        if (area.current) held.value = area.current.value;
        const value = held.whole();
        const restored = redo ? redoText(history.current, value) : undoText(history.current, value);
        if (restored === null) return false;
        replaceSourceText(restored.text, restored.caret);
        return true;
      },
      show: (window) => {
        const textArea = area.current;
        if (!textArea) return;
        const selection = chapterSelection(textArea, held.start);
        held.place(window);
        textArea.value = held.value;
        const clamp = (offset: number) => Math.max(0, Math.min(offset - held.start, held.value.length));
        textArea.setSelectionRange(clamp(selection.from), clamp(selection.to), selection.direction);
        showHeld();
      },
    };
  }, [area]);

  return { shown, issues, highlight, editing };
}
