import { Lexer, type Token } from 'marked';
import { readInlineFromStart } from '../editor/patternsFromStart';
import { decodeCharacterReferences } from './decodeCharacterReferences';

const changesWhenFlattened = /[*_\\&]/;

/**
 * A title's plain text: emphasis markers and escapes dropped, character references in its
 * text decoded ("Tom &amp; Jerry" is "Tom & Jerry"), everything else (links, code spans,
 * inline HTML) kept as written.
 */
export function flattenInline(text: string): string {
  // Only markers, escapes and references change a text: a title without any is kept as written.
  if (!changesWhenFlattened.test(text)) return text.trim();
  // marked's inline lexer, reading a long line in time growing with its length.
  const lexer = new Lexer();
  readInlineFromStart(lexer);
  return lexer.inlineTokens(text).map(plainText).join('').trim();
}

function plainText(token: Token): string {
  switch (token.type) {
    case 'strong':
    case 'em':
      return flattenInline(token.text);
    case 'escape':
      return token.text;
    case 'text':
      return decodeCharacterReferences(token.raw);
    default:
      return token.raw;
  }
}
