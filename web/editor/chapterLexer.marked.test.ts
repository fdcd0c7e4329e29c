import { readFileSync } from 'node:fs';
import { Lexer, type Token, type Tokens } from 'marked';
import { describe, expect, it } from 'vitest';
import { ChapterLexer } from './chapterLexer';
import { chapterMarkedOptions } from './markdownOptions';

const BLOCKS = new Set(['heading', 'paragraph', 'list', 'list_item', 'blockquote', 'code', 'hr', 'space', 'table']);

// The blocks as read, nested: where each begins and ends, and each heading's level.
function blocks(tokens: readonly Token[]): string[] {
  return tokens.flatMap((token) => {
    const children = [...(('tokens' in token && token.tokens) || []), ...(('items' in token && token.items) || [])] as Token[];
    // A tight list item's text is read as a paragraph in chapters.
    const type = token.type === 'text' && 'tokens' in token && token.tokens ? 'paragraph' : token.type;
    const own = BLOCKS.has(type) ? [`${type}${type === 'heading' ? (token as Tokens.Heading).depth : ''}:${token.raw}`] : [];
    return [...own, ...blocks(children)];
  });
}

const asMarked = (markdown: string) => blocks(new Lexer({ ...chapterMarkedOptions }).lex(markdown));
const asChapter = (markdown: string) => blocks(new ChapterLexer({ ...chapterMarkedOptions }).lex(markdown));

// Every block kind, blank lines inside fences and HTML, lists nested and loose, setext underlines.
const LINES = ['Title', 'text and more', '===', '---', '= =', '', ' ', '\u00a0', '# h', '#h', '> q', '- a', '  ---',
  '    ---', '\tx', '1. x', '```', '~~~', '<p>', '| a | b |', '|---|---|', '* * *', 'x  ', '- - -', '--x', '=x',
  '  - nested', '   b', '<div>', '</div>', '<!-- c', '-->', '[r]: /u', '2) y', '+ p', '    code'];

function seededDocuments(count: number): string[] {
  let seed = 20261216;
  const next = (n: number) => {
    seed = (seed * 1103515245 + 12345) % 2 ** 31;
    return seed % n;
  };
  return Array.from({ length: count }, () => Array.from({ length: 2 + next(9) }, () => LINES[next(LINES.length)]).join('\n'));
}

// The shared corpus lies beside the checkout.
const corpus = `${import.meta.dirname}/../../../shared/corpus/moby-dick.md`;

describe('blocks in chapters', () => {
  it('are read as marked reads them', () => {
    for (const markdown of seededDocuments(3000)) expect(asChapter(markdown), JSON.stringify(markdown)).toEqual(asMarked(markdown));
  });

  it('are read as marked reads them in a novel', () => {
    const novel = readFileSync(corpus, 'utf8').slice(0, 300_000);
    expect(asChapter(novel)).toEqual(asMarked(novel));
  });
});

describe('setext headings in chapters', () => {
  it('are read where marked reads them, and nowhere else', () => {
    const cases = [
      'Title\n=====\n\nText', 'Title\n---', 'Title\n  ---  \n', 'a\nb\nc\n===\n', 'a\n\n===', 'a\n \n---',
      'a\n\u00a0\n===', 'a\n# h\n===', 'a\n> q\n---', '> a\n> ---', '- a\n  b\n  ---', 'a\n===\tx', '===\n===',
      '```\ncode\n```\n---', 'a\u2028b\n===', 'one\n\ntwo\n---\n\nthree', 'x\n    ---', 'x\n   ===', 'Title\n= = =',
      'a\n-\n', '  \n===', 'a\n|-|-|\n---', 'a | b\n--- | ---\nc | d', '1. a\n2. b\n---', 'a\n<div>\n---',
    ];
    for (const markdown of cases) expect(asChapter(markdown), JSON.stringify(markdown)).toEqual(asMarked(markdown));
  });
});
