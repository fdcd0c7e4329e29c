import { Extension } from '@tiptap/core';
import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import type { ProofIssue } from '../../proofreading/types';

export const proofreadingKey = new PluginKey<DecorationSet>('proofreading');

function issueMarks(tr: Transaction, issues: readonly ProofIssue[]): DecorationSet {
  const size = tr.doc.content.size;
  const marks = issues.flatMap((issue, index) =>
    issue.from >= 0 && issue.to <= size
      ? [Decoration.inline(issue.from, issue.to, { class: `proof-${issue.kind}`, 'data-proof-index': String(index) })]
      : [],
  );
  return DecorationSet.create(tr.doc, marks);
}

function nextMarks(tr: Transaction, previous: DecorationSet): DecorationSet {
  const issues = tr.getMeta(proofreadingKey) as ProofIssue[] | undefined;
  if (issues !== undefined) return issueMarks(tr, issues);
  // Marks vanish as soon as the writer types; the next check draws them anew.
  return tr.docChanged ? DecorationSet.empty : previous;
}

/** Draws the proofreader's issues; a transaction carrying an issue list under this key replaces them. */
export const Proofreading = Extension.create({
  name: 'proofreading',
  addProseMirrorPlugins() {
    return [
      new Plugin<DecorationSet>({
        key: proofreadingKey,
        state: {
          init: () => DecorationSet.empty,
          apply: nextMarks,
        },
        props: {
          decorations: (state) => proofreadingKey.getState(state),
        },
      }),
    ];
  },
});
