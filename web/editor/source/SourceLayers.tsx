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

interface SourceLayersProps {
  text: string;
  highlight: PassageSelection | null;
  issues: readonly ProofIssue[];
}

/** The marks drawn under the source text area, in the same text metrics with transparent text. */
export function SourceLayers({ text, highlight, issues }: SourceLayersProps) {
  return (
    <>
      {highlight ? (
        <div className="prose source-highlight-layer" aria-hidden="true">
          {text.slice(0, highlight.from)}
          <mark>{text.slice(highlight.from, highlight.to)}</mark>
          {text.slice(highlight.to)}
          {'\n'}
        </div>
      ) : null}
      {issues.length > 0 ? (
        <div className="prose source-highlight-layer" aria-hidden="true">
          {proofSpans(text, issues)}
        </div>
      ) : null}
    </>
  );
}
