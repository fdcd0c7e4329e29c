import { describe, expect, it } from 'vitest';
import { chapterWordCounter } from './chapterWordCounts';
import { countWords } from './wordCount';

const chapters = (...contents: string[]) => contents.map((content) => ({ content }));

describe('chapterWordCounter', () => {
  it('gives every chapter its own count through edits, repeated texts and texts that come back', () => {
    const count = chapterWordCounter();
    const books = [
      chapters('one two', 'three', ''),
      chapters('one two three', 'three', ''),
      chapters('one two three', 'one two three', 'four five'),
      chapters('one two', 'three'),
      chapters('one two', 'three', 'one two'),
      chapters(),
    ];
    for (const book of books) expect(count(book)).toEqual(book.map(({ content }) => countWords(content)));
  });
});
