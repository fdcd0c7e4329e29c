import type { Editor } from '@tiptap/core';
import type { RefObject } from 'react';
import type { ChapterEditorHandle, ChapterEditorProps, FeedbackKind } from '../types';
import { applyRichLayout } from './applyRichLayout';
import { feedbackHighlightKey } from './extensions/feedbackHighlight';
import { markSelection } from './markSelection';

type LiveEditor = () => Editor | null;

/** Highlights the selection and asks the coach about it; false when there is nothing to ask about. */
export function askAboutSelection(
  editor: Editor | null,
  props: Pick<ChapterEditorProps, 'onFeedback'>,
  kind: FeedbackKind,
): boolean {
  const onFeedback = props.onFeedback;
  if (!editor || editor.isDestroyed || !onFeedback) return false;
  const selection = markSelection(editor);
  if (!selection) return false;
  onFeedback(selection, kind);
  return true;
}

function toggleFormat(editor: Editor, kind: string): void {
  const chain = editor.chain().focus();
  if (kind === 'bold') chain.toggleBold().run();
  else if (kind === 'italic') chain.toggleItalic().run();
  else chain.toggleHeading({ level: 2 }).run();
}

/** The workspace's handle on the rich editor; every operation is a no-op until the editor exists. */
export function richHandle(liveEditor: LiveEditor, props: RefObject<ChapterEditorProps>): ChapterEditorHandle {
  const alive = () => {
    const editor = liveEditor();
    return editor && !editor.isDestroyed ? editor : null;
  };
  return {
    selectionAction: (kind) => askAboutSelection(alive(), props.current, kind),
    format: (kind) => {
      const editor = alive();
      if (editor) toggleFormat(editor, kind);
    },
    focus: () => {
      alive()?.commands.focus(null, { scrollIntoView: false });
    },
    applyLayout: (selection, layout) => {
      const editor = alive();
      return editor ? applyRichLayout(editor, selection, layout) : false;
    },
    clearFeedback: () => {
      const editor = alive();
      editor?.view.dispatch(editor.state.tr.setMeta(feedbackHighlightKey, null));
    },
  };
}
