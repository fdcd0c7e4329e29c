import type { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import { describe, expect, it } from 'vitest';
import { editorExtensions } from '../editorExtensions';
import { markSelection } from '../markSelection';
import { FeedbackHighlight, feedbackHighlightKey, feedbackHighlightRange } from './feedbackHighlight';
import { testEditor } from '../../testing/testEditors';

// One paragraph "abcdef": positions 1 to 7.
function editorWith(markdown = 'abcdef') {
  return testEditor({ extensions: [...editorExtensions(), FeedbackHighlight], content: markdown, contentType: 'markdown' });
}

function highlight(editor: Editor, value: { from: number; to: number } | null) {
  editor.view.dispatch(editor.state.tr.setMeta(feedbackHighlightKey, value));
}

describe('feedbackHighlight', () => {
  it('sets, replaces and removes the highlight by its transaction value', () => {
    const editor = editorWith();
    expect(feedbackHighlightRange(editor.state)).toBeNull();
    highlight(editor, { from: 2, to: 4 });
    highlight(editor, { from: 3, to: 5 });
    expect(feedbackHighlightKey.getState(editor.state)!.find()).toHaveLength(1);
    expect(feedbackHighlightRange(editor.state)).toEqual({ from: 3, to: 5 });
    highlight(editor, null);
    expect(feedbackHighlightRange(editor.state)).toBeNull();
  });

  it.each([
    ['typing before it moves it', (e: Editor) => e.state.tr.insertText('X', 1), { from: 4, to: 6 }],
    ['typing at its start stays outside', (e: Editor) => e.state.tr.insertText('X', 3), { from: 4, to: 6 }],
    ['typing at its end stays outside', (e: Editor) => e.state.tr.insertText('X', 5), { from: 3, to: 5 }],
    ['typing inside widens it', (e: Editor) => e.state.tr.insertText('X', 4), { from: 3, to: 6 }],
    ['deleting all of its text removes it', (e: Editor) => e.state.tr.delete(3, 5), null],
    ['a selection change keeps it', (e: Editor) => e.state.tr.setSelection(TextSelection.create(e.state.doc, 1)), { from: 3, to: 5 }],
  ])('%s', (_name, change, expected) => {
    const editor = editorWith();
    highlight(editor, { from: 3, to: 5 });
    editor.view.dispatch(change(editor));
    expect(feedbackHighlightRange(editor.state)).toEqual(expected);
  });

  it('markSelection highlights a passage and refuses a blank one', () => {
    const editor = editorWith('First line\n\nsecond   line');
    editor.commands.setTextSelection({ from: 7, to: 19 });
    expect(markSelection(editor)).toEqual({ from: 7, to: 19, text: 'line\n\nsecond' });
    expect(feedbackHighlightRange(editor.state)).toEqual({ from: 7, to: 19 });

    highlight(editor, null);
    editor.commands.setTextSelection({ from: 19, to: 22 });
    expect(markSelection(editor)).toBeNull();
    expect(feedbackHighlightRange(editor.state)).toBeNull();
  });
});
