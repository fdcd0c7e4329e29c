import type { Editor } from '@tiptap/core';
import type { ProofIssue, ProofreaderHost } from '../proofreading/types';
import { proofreadingKey } from './extensions/proofreading';
import { flatText } from './passageText';
import { richProofText } from './richProofText';

function applyIssue(editor: Editor, issue: ProofIssue, replacement: string): boolean {
  if (editor.isDestroyed) return false;
  const { doc } = editor.state;
  if (issue.from < 0 || issue.to > doc.content.size || flatText(doc, issue.from, issue.to) !== issue.text) return false;
  editor.commands.focus(null, { scrollIntoView: false });
  editor.view.dispatch(editor.state.tr.insertText(replacement, issue.from, issue.to));
  return true;
}

/** The rich editor's side of proofreading, without its revision (the document, read when rendering). */
export function richProofreaderHost(editor: Editor): Omit<ProofreaderHost, 'revision'> {
  return {
    read: () => richProofText(editor.state.doc),
    decorate: (issues) => {
      if (!editor.isDestroyed) editor.view.dispatch(editor.state.tr.setMeta(proofreadingKey, issues));
    },
    apply: (issue, replacement) => applyIssue(editor, issue, replacement),
  };
}
