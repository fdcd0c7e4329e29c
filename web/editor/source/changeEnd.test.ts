import { describe, expect, it } from 'vitest';
import { changeEnd } from './changeEnd';

describe('changeEnd', () => {
  it.each([
    ['a word replaced by a longer one', 'Teh cat sat.', 'Teh kitten sat.', 10],
    ['a word replaced by nothing', 'Teh cat sat.', 'Teh  sat.', 4],
    ['a letter added to a run of the same letter', 'baa baa', 'baaa baa', 4],
    ['a change at the very start', 'cat', 'a cat', 2],
    ['a change at the very end', 'cat', 'cats', 4],
    ['texts that do not differ', 'cat', 'cat', 3],
    ['an emoji whose high surrogate alone differs', 'a\u{1F600}b', 'a\u{1FA00}b', 3],
  ])('%s', (_name, oldText, newText, end) => {
    expect(changeEnd(oldText, newText)).toBe(end);
  });
});
