import { describe, expect, it } from 'vitest';
import { isChapterTitle, joinChapterTitle, numberChapters, renumberChapters } from './chapterNumbering';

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
    ['Chapter 2 —', 'Chapter 2 —'],
    ['Chapter 2 — ', ''],
    ['Chapter 7 —   spaced  ', '  spaced  '],
    ['Chapter 3 — two\nlines', 'two\nlines'],
    ['', ''],
    ['  Free title  ', 'Free title'],
  ])('reads %j with the subtitle %j', (title, subtitle) => {
    expect(numberChapters(titles([title]))).toEqual([{ label: 'Chapter 1', subtitle }]);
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
    ['Chapter 2 —', false],
    ['Chapter 1: a\nb', false],
    ['Prologue and more', false],
    ['The Storm', false],
  ])('%j is a heading: %s', (text, expected) => {
    expect(isChapterTitle(text)).toBe(expected);
  });
});
