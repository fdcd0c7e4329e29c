import { describe, expect, it, vi } from 'vitest';
import { chapterWordCounter } from './chapterWordCounts';
import { countWords } from './wordCount';

vi.mock('./wordCount', async (original) => {
  const actual = await original<typeof import('./wordCount')>();
  return { ...actual, countWords: vi.fn(actual.countWords) };
});

const chapters = (...contents: string[]) => contents.map((content) => ({ content }));

describe('chapterWordCounter', () => {
  it('gives every chapter its own count through edits, repeated texts and texts that come back', () => {
    const { count } = chapterWordCounter();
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

  it('shows a book counted ahead without counting it again, through renders of the book before it', () => {
    const { count, countAhead } = chapterWordCounter();
    count(chapters('old text'));
    countAhead(chapters('new words here', 'more'));
    count(chapters('old text'));
    vi.mocked(countWords).mockClear();
    expect(count(chapters('new words here', 'more', 'more'))).toEqual([3, 1, 1]);
    expect(countWords).not.toHaveBeenCalled();
    expect(count(chapters('old text', 'new words here'))).toEqual([2, 3]);
    expect(countWords).toHaveBeenCalledTimes(1);
  });
});

describe('chapterWordCounter on a long chapter', () => {
  it('counts each edit exactly while counting only the stretch around it', () => {
    const { count } = chapterWordCounter();
    let content = 'Call me Ishmael. '.repeat(20_000);
    count(chapters(content, 'short'));
    for (const [at, typed] of [[1000, 'x'], [170_000, ' new words '], [0, 'Chapter '], [340_000, '.']] as const) {
      content = content.slice(0, at) + typed + content.slice(at);
      vi.mocked(countWords).mockClear();
      expect(count(chapters(content, 'short'))).toEqual([countWords(content), 1]);
      const longest = Math.max(...vi.mocked(countWords).mock.calls.slice(0, -1).map(([text]) => text.length));
      expect(longest).toBeLessThan(100);
    }
  });
});
