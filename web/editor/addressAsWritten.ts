import type { Tokens } from 'marked';

// A backslash before ASCII punctuation, as Markdown escapes it.
const ESCAPE = /\\([!-/:-@[-`{-~])/;
const ESCAPES = new RegExp(ESCAPE.source, 'g');

const unescape = (text: string) => text.replace(ESCAPES, '$1');

/**
 * A bare address with its escapes taken out. Other tools write an address in the text with its
 * punctuation escaped as any text's (`https://example.org/a\_b`); it is the address without the
 * backslashes, shown and linked as written.
 */
export function addressAsWritten(link: Tokens.Link | undefined): Tokens.Link | undefined {
  if (!link || !ESCAPE.test(link.raw)) return link;
  const text = unescape(link.text);
  return { ...link, text, href: unescape(link.href), tokens: [{ type: 'text', raw: text, text }] };
}
