import type { ProofIssue, ProofText } from '../editor';

/** Equal snapshots mean neither the text nor its editor positions changed. */
export function proofSnapshot(proofText: ProofText): string {
  return JSON.stringify({ text: proofText.text, positions: proofText.positions });
}

/** Ignoring an issue hides every issue of the same language, kind, text and message. */
export function ignoreKey(language: string, issue: Pick<ProofIssue, 'kind' | 'text' | 'message'>): string {
  return [language, issue.kind, issue.text, issue.message].join(':');
}
