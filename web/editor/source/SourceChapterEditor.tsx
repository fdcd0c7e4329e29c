import { useImperativeHandle, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { sameWords } from '../layout/sameWords';
import { shiftHighlightRange } from '../layout/shiftHighlightRange';
import type { ProofIssue, ProofreaderHandle } from '../proofreading/types';
import type { ChapterEditorHandle, ChapterEditorProps, PassageSelection } from '../types';
import { SourceLayers } from './SourceLayers';
import { emptyHistory, recordReplacement, redoText, undoText } from './sourceHistory';
import { sourceProofText } from './sourceProofText';
import { textareaSelection } from './textareaSelection';
import { useAutoGrow } from './useAutoGrow';

const SOURCE_NOTICE =
  'This chapter contains formatting Marlowen cannot display yet. Its Markdown is shown here so you can keep editing without losing it.';

const isShortcut = (event: KeyboardEvent) => event.metaKey || event.ctrlKey;

/** The chapter's Markdown in a plain text area, for chapters the rich editor cannot show without loss. */
export function SourceChapterEditor(props: ChapterEditorProps) {
  const latestProps = useRef(props);
  latestProps.current = props;
  const area = useRef<HTMLTextAreaElement>(null);
  const proofreader = useRef<ProofreaderHandle | null>(null);
  const [text, setText] = useState(props.initialContent);
  const storedText = useRef(props.initialContent);
  const [issues, setIssues] = useState<ProofIssue[]>([]);
  const [highlight, setHighlightState] = useState<PassageSelection | null>(null);
  const currentHighlight = useRef<PassageSelection | null>(null);
  const history = useRef(emptyHistory());

  useAutoGrow(area, text);

  const editor = useMemo(() => {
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
    const replaceSourceText = (newText: string) => {
      const oldText = area.current ? area.current.value : storedText.current;
      if (area.current) area.current.value = newText;
      commitText(oldText, newText);
    };
    const replaceRecorded = (newText: string) => {
      recordReplacement(history.current, area.current!.value, newText);
      replaceSourceText(newText);
    };
    const applyLayout = (selection: PassageSelection, layout: string): boolean => {
      const passage = currentHighlight.current;
      const value = area.current?.value;
      if (value === undefined || !passage || passage.from !== selection.from || passage.to !== selection.to) return false;
      if (value.slice(selection.from, selection.to) !== selection.text || !sameWords(selection.text, layout)) return false;
      replaceRecorded(value.slice(0, selection.from) + layout + value.slice(selection.to));
      setHighlight(null);
      latestProps.current.onFeedbackChange?.(null);
      return true;
    };
    const applyIssue = (issue: ProofIssue, replacement: string): boolean => {
      const value = area.current?.value;
      if (value === undefined || value.slice(issue.from, issue.to) !== issue.text) return false;
      replaceRecorded(value.slice(0, issue.from) + replacement + value.slice(issue.to));
      area.current!.focus({ preventScroll: true });
      return true;
    };
    const handle: ChapterEditorHandle = {
      selectionAction: (kind) => {
        const selection = textareaSelection(area.current);
        const onFeedback = latestProps.current.onFeedback;
        if (!selection || !onFeedback) return false;
        setHighlight(selection);
        onFeedback(selection, kind);
        return true;
      },
      format: () => undefined,
      focus: (options) => area.current?.focus(options),
      applyLayout,
      clearFeedback: () => setHighlight(null),
    };
    return { handle, commitText, replaceSourceText, applyIssue };
  }, []);

  useImperativeHandle(props.ref, () => editor.handle, [editor]);

  const host = useMemo(
    () => ({
      read: () => sourceProofText(area.current ? area.current.value : storedText.current),
      decorate: (list: ProofIssue[]) => setIssues(list),
      apply: editor.applyIssue,
    }),
    [editor],
  );

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (!isShortcut(event)) return;
    if (event.shiftKey && event.key === 'Enter') {
      if (editor.handle.selectionAction('ask')) event.preventDefault();
      return;
    }
    if (event.altKey || event.key.toLowerCase() !== 'z') return;
    const value = event.currentTarget.value;
    const restored = event.shiftKey ? redoText(history.current, value) : undoText(history.current, value);
    if (restored === null) return;
    event.preventDefault();
    editor.replaceSourceText(restored);
  };

  const onClick = (event: MouseEvent<HTMLTextAreaElement>) => {
    const { selectionStart, selectionEnd } = event.currentTarget;
    if (selectionStart !== selectionEnd) return;
    const index = issues.findIndex((issue) => issue.from <= selectionStart && selectionStart < issue.to);
    if (index < 0) return;
    proofreader.current?.select(index, new DOMRect(event.clientX, event.clientY, 0, 0));
  };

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
          onChange={(event) => editor.commitText(storedText.current, event.currentTarget.value)}
          onKeyDown={onKeyDown}
          onClick={onClick}
        />
      </div>
      {Proofreader ? <Proofreader revision={text} {...host} ref={proofreader} /> : null}
    </>
  );
}
