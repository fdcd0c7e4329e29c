import { Lexer, type Token } from 'marked';

/**
 * A title's plain text: emphasis markers and escapes dropped, everything else (links, code
 * spans, entities) kept as written.
 */
export function flattenInline(text: string): string {
  return Lexer.lexInline(text).map(plainText).join('').trim();
}

function plainText(token: Token): string {
  switch (token.type) {
    case 'strong':
    case 'em':
      return flattenInline(token.text);
    case 'escape':
      return token.text;
    default:
      return token.raw;
  }
}
