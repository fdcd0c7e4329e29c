import type { Token } from 'marked';

/**
 * Whether a link holds another link. Readers of Markdown disagree on which of the two is a link
 * (the inner one alone, or both), so no rewriting of it keeps what every reader shows.
 */
export function linkInLink(token: Token): boolean {
  if (token.type !== 'link') return false;
  const holdsLink = (tokens: readonly Token[] | undefined): boolean =>
    (tokens ?? []).some((child) => child.type === 'link' || holdsLink('tokens' in child ? (child.tokens as Token[]) : undefined));
  return holdsLink(token.tokens);
}
