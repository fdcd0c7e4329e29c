import type { Token } from 'marked';
import { lexChapter } from './chapterLexer';
import { linkInLink } from './linkInLink';
import { beyondReadingLimits } from './readingLimits';
import { readChapter } from './rich/chapterReading';
import { isLargeChapter } from './source/largeChapter';
import { readingShowsAll } from './rich/readingShowsAll';

// Token types the rich editor shows and writes back without loss.
const RICH_TOKEN_TYPES = new Set([
  'space', 'code', 'heading', 'hr', 'blockquote', 'list', 'list_item', 'paragraph',
  'text', 'escape', 'strong', 'em', 'codespan', 'br', 'del', 'link',
]);

function tokenNeedsSource(token: Token): boolean {
  if (!RICH_TOKEN_TYPES.has(token.type) || linkInLink(token)) return true;
  // The reader turns every tab inside a list item into spaces, in code as well.
  if (token.type === 'list_item' && (token.task || token.raw.includes('\t'))) return true;
  return token.type === 'code' && typeof token.lang === 'string' && /\s/.test(token.lang);
}

function anyNeedsSource(tokens: readonly Token[]): boolean {
  for (const token of tokens) {
    if (tokenNeedsSource(token)) return true;
    const children = 'tokens' in token && Array.isArray(token.tokens) ? (token.tokens as Token[]) : [];
    if (anyNeedsSource(children)) return true;
    const items = 'items' in token && Array.isArray(token.items) ? (token.items as Token[]) : [];
    if (anyNeedsSource(items)) return true;
  }
  return false;
}

/**
 * True when the Markdown holds anything the rich editor cannot show without loss: a form it has
 * no place for, or a reading that shows less or other than the Markdown renders. It is read as
 * the rich editor reads it, so the inline tags that editor writes for its own marks and line
 * breaks are no reason to leave it. Markdown nested or left open beyond what the readers follow,
 * and Markdown whose reading fails, are shown as they stand: the answer is always given. A chapter
 * too long to lay out formatted is not read at all.
 */
export function needsSourceMode(markdown: string): boolean {
  if (isLargeChapter(markdown)) return true;
  if (lastAnswer?.markdown !== markdown) lastAnswer = { markdown, needsSource: decide(markdown) };
  return lastAnswer.needsSource;
}

// The answer for the Markdown asked about last: the workspace and the editor both ask as a
// chapter opens.
let lastAnswer: { markdown: string; needsSource: boolean } | null = null;

function decide(markdown: string): boolean {
  if (beyondReadingLimits(markdown)) return true;
  try {
    if (anyNeedsSource(lexChapter(markdown))) return true;
    // The editor showing the chapter takes this reading over.
    return !readingShowsAll(markdown, readChapter(markdown));
  } catch {
    // Whatever stopped the reading (its stack running out, say) would stop the rich editor too.
    return true;
  }
}
