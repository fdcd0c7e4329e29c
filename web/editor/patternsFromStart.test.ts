import { describe, expect, it } from 'vitest';
import { flattenInline } from '../import/flattenInline';
import { lexChapterInline } from './chapterLexer';
import { chapterMarkedOptions } from './markdownOptions';

describe('inline reading', () => {
  it.each([
    ['20,000 emphasis marks never closed', '*a '.repeat(20000)],
    ['20,000 strikethrough marks never closed', '~~a '.repeat(20000)],
    ['emphasis nested 5,000 deep', `${'*_'.repeat(5000)}x${'_*'.repeat(5000)}`],
    ['one word of 40,000 underscores', '_'.repeat(40000)],
    ['one word of 40,000 stars', '*'.repeat(40000)],
    ['a word of 20,000 inner underscores', 'a_'.repeat(20000)],
  ])('reads a title of %s as written, in one pass', (_name, title) => {
    expect(flattenInline(title)).toBe(title.trim());
  });

  it('still reads the emphasis of a text within the bounds', () => {
    expect(flattenInline(`${'*a* '.repeat(500)}**b**`)).toBe(`${'a '.repeat(500)}b`);
    expect(lexChapterInline('*a* and ~~b~~', { ...chapterMarkedOptions }).map((token) => token.type)).toEqual(['em', 'text', 'del']);
  });
});
