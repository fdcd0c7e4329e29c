import { describe, expect, it } from 'vitest';
import { isChapterTitle, joinChapterTitle, numberChapters, renumberChapters } from './chapterNumbering';
import { matchChapterHeading, matchNamedSection, numberWords } from './chapterTitleMatch';

const titles = (list: string[]) => list.map((title) => ({ title }));

describe('numberChapters', () => {
  it('numbers chapters in reading order and leaves named sections unnumbered', () => {
    const labels = numberChapters(
      titles(['Opening pages', 'Prologue — Before', 'The Storm', 'Chapter 9', 'prologue: after', 'CHAPTER XIV. The Ball', 'Epilogue']),
    );
    expect(labels).toEqual([
      { label: 'Opening pages', subtitle: '' },
      { label: 'Prologue', subtitle: 'Before' },
      { label: 'Chapter 1', subtitle: 'The Storm' },
      { label: 'Chapter 2', subtitle: '' },
      { label: 'Prologue', subtitle: 'after' },
      { label: 'Chapter 3', subtitle: 'The Ball' },
      { label: 'Epilogue', subtitle: '' },
    ]);
  });

  it.each([
    ['Chapter one hundred and five: Home', 'Home'],
    ['Chapter twenty-one', ''],
    ['Chapter 1 – Two', 'Two'],
    ['Chapter Mild', ''],
    ['Chapter 12a', 'Chapter 12a'],
    ['Prologue and more', 'Prologue and more'],
    ['Chapter 2 —', ''],
    ['CHAPTER I.', ''],
    ['Chapter 1 :', ''],
    ['Chapter 2 — ', ''],
    ['Chapter 7 —   spaced  ', '  spaced  '],
    ['Chapter 3 — two\nlines', 'two\nlines'],
    ['', ''],
    ['  Free title  ', 'Free title'],
  ])('reads %j with the subtitle %j', (title, subtitle) => {
    expect(numberChapters(titles([title]))).toEqual([{ label: 'Chapter 1', subtitle }]);
  });

  it('counts a chapter line or section name followed only by a separator as that chapter with no title', () => {
    expect(numberChapters(titles(['Chapter 1.', 'CHAPTER II.', 'Epilogue.', 'Prologue:']))).toEqual([
      { label: 'Chapter 1', subtitle: '' },
      { label: 'Chapter 2', subtitle: '' },
      { label: 'Epilogue', subtitle: '' },
      { label: 'Prologue', subtitle: '' },
    ]);
  });

  it('normalises the letter case of a free-form section name', () => {
    expect(numberChapters(titles(['PROLOGUE', 'opening pages - Maps'])).map((l) => l.label)).toEqual([
      'Prologue',
      'Opening pages',
    ]);
    expect(numberChapters(titles(['opening pages - Maps']))[0].subtitle).toBe('Maps');
  });
});

describe('joinChapterTitle', () => {
  it.each([
    [{ label: 'Chapter 3', subtitle: 'x' }, undefined, 'Chapter 3 — x'],
    [{ label: 'Chapter 3', subtitle: 'x' }, '', 'Chapter 3'],
    [{ label: 'Prologue', subtitle: '' }, '  Dawn ', 'Prologue —   Dawn '],
    [{ label: 'Chapter 1', subtitle: '' }, ' ', 'Chapter 1 —  '],
  ])('joins %j with %j', (label, subtitle, stored) => {
    expect(joinChapterTitle(label, subtitle)).toBe(stored);
  });

  it('reads back a typed subtitle exactly, and a cleared one as the label alone', () => {
    const [third] = numberChapters(titles(['a', 'b', 'c'])).slice(2);
    const typed = '  Night falls ';
    expect(numberChapters(titles(['a', 'b', joinChapterTitle(third, typed)]))[2]).toEqual({ label: 'Chapter 3', subtitle: typed });
    expect(numberChapters(titles(['a', 'b', joinChapterTitle(third, '')]))[2]).toEqual({ label: 'Chapter 3', subtitle: '' });
  });
});

describe('renumberChapters', () => {
  it('rewrites stored titles from their labels and keeps the other fields', () => {
    const chapters = [
      { id: 'a', title: 'Prologue', content: 'p' },
      { id: 'b', title: 'Chapter 5: The Sea', content: 'q' },
      { id: 'c', title: 'Untitled', content: '' },
    ];
    expect(renumberChapters(chapters)).toEqual([
      { id: 'a', title: 'Prologue', content: 'p' },
      { id: 'b', title: 'Chapter 1 — The Sea', content: 'q' },
      { id: 'c', title: 'Chapter 2 — Untitled', content: '' },
    ]);
  });
});

describe('isChapterTitle', () => {
  it.each([
    ['Chapter 1', true],
    ['chapter   xiv', true],
    ['CHAPTER ONE-HUNDRED AND FIVE', true],
    ['Chapter Seventeen. Return', true],
    ['Epilogue — After', true],
    ['Opening pages', true],
    ['Chapter', false],
    ['Chapter 12a', false],
    ['Chapter 2 —', true],
    ['CHAPTER I.', true],
    ['Epilogue.', true],
    ['Chapter 1: a\nb', false],
    ['Chapter 1:\nRain', true],
    ['Chapter 12a.', false],
    ['Prologue and more', false],
    ['The Storm', false],
  ])('%j is a heading: %s', (text, expected) => {
    expect(isChapterTitle(text)).toBe(expected);
  });
});

// The patterns as written, with the remainder after a separator optional. Backtracking makes
// them slow on long titles, but they say plainly what a title must look like.
const word = `(?:${numberWords.join('|')})`;
const number = `(?:[0-9]+|[ivxlcdm]+|${word}(?:[ -]+(?:and[ -]+)?${word})*)`;
const separator = `\\s*[:.—–-](?:\\s*(.+))?`;
const headingPattern = new RegExp(`^chapter\\s+${number}(?:${separator})?$`, 'i');
const sectionPattern = new RegExp(`^(opening pages|prologue|epilogue)(?:${separator})?$`, 'i');

describe('the title matchers', () => {
  it('agree with the patterns as written on titles built from their awkward pieces', () => {
    const pieces = [
      'Chapter', 'CHAPTER', 'chapter', ' ', '  ', '\n', '\t', '\u00a0', '\u2028', '-', ' - ', ':', '.', '—', '–',
      'one', 'seven', 'seventeen', 'six', 'sixty', 'hundred', 'and', 'x', 'iv', 'Mild', '12', 'a', 'Rain',
      'Prologue', 'opening pages', 'EPILOGUE',
    ];
    let seed = 11;
    const random = (below: number) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed % below;
    };
    for (let round = 0; round < 20000; round += 1) {
      const start = ['Chapter ', 'Prologue', 'chapter one', 'Epilogue ', ''][random(5)];
      let title = start;
      for (let n = random(7); n > 0; n -= 1) title += pieces[random(pieces.length)];
      const heading = headingPattern.exec(title);
      const section = sectionPattern.exec(title);
      const context = JSON.stringify(title);
      expect(matchChapterHeading(title)?.trim(), context).toBe(heading ? (heading[1] ?? '').trim() : undefined);
      expect(matchNamedSection(title)?.remainder.trim(), context).toBe(section ? (section[2] ?? '').trim() : undefined);
      expect(matchNamedSection(title)?.name, context).toBe(section?.[1]);
    }
  });
});
