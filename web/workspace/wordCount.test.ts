import { describe, expect, it } from 'vitest';
import { countWords } from './wordCount';

const bySplitting = (text: string) => (text.trim() === '' ? 0 : text.trim().split(/\s+/).length);

describe('countWords', () => {
  it.each([
    ['', 0],
    [' \n\t\u00a0\u2028\ufeff', 0],
    ['one', 1],
    ['  two\u00a0words  ', 2],
    ['# Heading\n\n- item **bold** text', 6],
    ['line\u2029break\u3000ideographic\u1680ogham\u205fmath\u202fnarrow\u200aend', 7],
    ['don’t—stop\u200bzero-width', 1],
  ])('%j has %d words', (text, words) => {
    expect(countWords(text)).toBe(words);
  });

  it('agrees with splitting the trimmed text at every white space of the page', () => {
    const pieces = ['a', 'ü', '—', '\u00a0', ' ', '\t', '\n', '\r', '\u000b', '\f', '\u2000', '\u2009', '\u3000', '\ufeff', '\u0085', '\u180e'];
    let seed = 7;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) % pieces.length;
    for (let run = 0; run < 200; run++) {
      const text = Array.from({ length: 12 }, () => pieces[next()]).join('');
      expect(countWords(text), JSON.stringify(text)).toBe(bySplitting(text));
    }
  });
});
