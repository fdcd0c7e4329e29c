import type { ReactNode } from 'react';
import type { ProofIssue } from '../proofreading/types';
import type { PassageSelection } from '../types';

// Issues in list order; one that overlaps an earlier one or whose text was edited away is not drawn.
function proofSpans(text: string, issues: readonly ProofIssue[]): ReactNode[] {
  const out: ReactNode[] = [];
  let cursor = 0;
  issues.forEach((issue, index) => {
    if (issue.from < cursor || text.slice(issue.from, issue.to) !== issue.text) return;
    out.push(text.slice(cursor, issue.from));
    out.push(<span key={index} className={`proof-${issue.kind}`}>{issue.text}</span>);
    cursor = issue.to;
  });
  out.push(text.slice(cursor), '\n');
  return out;
}

// Issues that lie wholly in the shown text, in its offsets; the others are not drawn.
function shownIssues(issues: readonly ProofIssue[], start: number, length: number): ProofIssue[] {
  return issues
    .filter((issue) => issue.from >= start && issue.to <= start + length)
    .map((issue) => ({ ...issue, from: issue.from - start, to: issue.to - start }));
}

interface SourceLayersProps {
  /** The text the text area shows, which starts at `start` in the chapter. */
  text: string;
  start: number;
  /** In chapter offsets, as are the issues. */
  highlight: PassageSelection | null;
  issues: readonly ProofIssue[];
}

/** The marks drawn under the source text area, in the same text metrics with transparent text. */
export function SourceLayers({ text, start, highlight, issues }: SourceLayersProps) {
  const from = highlight ? Math.max(0, highlight.from - start) : 0;
  const to = highlight ? Math.min(text.length, highlight.to - start) : 0;
  return (
    <>
      {highlight && from < to ? (
        <div className="prose source-highlight-layer" aria-hidden="true">
          {text.slice(0, from)}
          <mark>{text.slice(from, to)}</mark>
          {text.slice(to)}
          {'\n'}
        </div>
      ) : null}
      {issues.length > 0 ? (
        <div className="prose source-highlight-layer" aria-hidden="true">
          {proofSpans(text, shownIssues(issues, start, text.length))}
        </div>
      ) : null}
    </>
  );
}
