import type { ProofIssue, ProofText } from '../editor';

/** Equal snapshots mean neither the text nor its editor positions changed. */
export function proofSnapshot(proofText: ProofText): string {
  return JSON.stringify({ text: proofText.text, positions: proofText.positions });
}

/** Whether the two snapshots are equal, without writing out a long chapter's twice for each chunk. */
export function sameProofText(a: ProofText, b: ProofText): boolean {
  if (a.text !== b.text || a.positions.length !== b.positions.length) return false;
  return a.positions.every((position, index) => position === b.positions[index]);
}

/** Ignoring an issue hides every issue of the same language, kind, text and message. */
export function ignoreKey(language: string, issue: Pick<ProofIssue, 'kind' | 'text' | 'message'>): string {
  return [language, issue.kind, issue.text, issue.message].join(':');
}
