import type { Editor } from '@tiptap/core';
import type { PassageSelection } from '../types';
import { feedbackHighlightKey } from './extensions/feedbackHighlight';
import { passageText } from './passageText';

/** Highlights the selection for the coach; null, changing nothing, when it is blank. */
export function markSelection(editor: Editor): PassageSelection | null {
  const { from, to } = editor.state.selection;
  const text = passageText(editor.state.doc, from, to);
  if (text.trim() === '') return null;
  editor.view.dispatch(editor.state.tr.setMeta(feedbackHighlightKey, { from, to }));
  return { from, to, text };
}
