import { Lexer, type Token } from 'marked';
import { readInlineFromStart } from '../editor/patternsFromStart';
import { beyondReadingLimits } from '../editor/readingLimits';
import { decodeCharacterReferences } from './decodeCharacterReferences';

// Only markers, escapes and references change a text.
const changesWhenFlattened = /[*_\\&]/;
// Where none of these stands (emphasis, a reference, a code span, a link, a tag, an address),
// every backslash before punctuation is an escape and stands for that punctuation.
const keepsEscapesOrMarks = /[*_&`[\]<>!@:~]|www\./i;
const escape = /\\([!"#$%&'()*+,\-./:;<=>?@[\]\\^_`{|}~])/g;

/**
 * A title's plain text: emphasis markers and escapes dropped, character references in its
 * text decoded ("Tom &amp; Jerry" is "Tom & Jerry"), everything else (links, code spans,
 * inline HTML) kept as written.
 */
export function flattenInline(text: string): string {
  // Most titles need no lexer: plain text is kept as written, escaped plain text loses its escapes.
  if (!changesWhenFlattened.test(text)) return text.trim();
  if (!keepsEscapesOrMarks.test(text)) return text.replace(escape, '$1').trim();
  // The lexer reads a word cut into thousands of text tokens (a run of markers) in time growing
  // with the square of its length; such a title, like one leaving too much open, stays as written.
  if (beyondReadingLimits(text)) return text.trim();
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
