import { describe, expect, it } from 'vitest';
import { countWords } from './wordCount';

describe('countWords', () => {
  it.each([
    ['', 0],
    [' \n\t\u00a0\u2028\ufeff', 0],
    ['one', 1],
    ['  two\u00a0words  ', 2],
    ['# Heading\n\n- item **bold** text', 6],
    ['line\u2029break\u3000ideographic', 3],
    ['don’t—stop', 1],
  ])('%j has %d words', (text, words) => {
    expect(countWords(text)).toBe(words);
  });
});
