import { Extension } from '@tiptap/core';
import { Plugin, PluginKey, type EditorState, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

/** A transaction's value under this key: a range to highlight, or null to remove the highlight. */
export type FeedbackHighlightValue = { from: number; to: number } | null;

export const feedbackHighlightKey = new PluginKey<DecorationSet>('feedbackHighlight');

function nextHighlight(tr: Transaction, previous: DecorationSet): DecorationSet {
  const value = tr.getMeta(feedbackHighlightKey) as FeedbackHighlightValue | undefined;
  if (value === null) return DecorationSet.empty;
  if (value !== undefined) {
    // Non-inclusive edges: typing right at either end stays outside the passage.
    const mark = Decoration.inline(value.from, value.to, { class: 'feedback-highlight' });
    return DecorationSet.create(tr.doc, [mark]);
  }
  return tr.docChanged ? previous.map(tr.mapping, tr.doc) : previous;
}

/** The highlighted range, or null when there is none. */
export function feedbackHighlightRange(state: EditorState): { from: number; to: number } | null {
  const first = feedbackHighlightKey.getState(state)?.find()[0];
  return first ? { from: first.from, to: first.to } : null;
}

/** Marks the passage the writing coach is asked about. */
export const FeedbackHighlight = Extension.create({
  name: 'feedbackHighlight',
  addProseMirrorPlugins() {
    return [
      new Plugin<DecorationSet>({
        key: feedbackHighlightKey,
        state: {
          init: () => DecorationSet.empty,
          apply: nextHighlight,
        },
        props: {
          decorations: (state) => feedbackHighlightKey.getState(state),
        },
      }),
    ];
  },
});
