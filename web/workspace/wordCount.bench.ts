// The book's word count runs on every render, so on every key press.
//   cd web && npx vitest bench --run workspace/wordCount.bench.ts
import { readFileSync } from 'node:fs';
import { bench, describe } from 'vitest';
import { countWords } from './wordCount';

// The shared corpus lies beside the checkout.
const book = readFileSync(`${import.meta.dirname}/../../../shared/corpus/moby-dick.md`, 'utf8');

const bySplitting = (text: string) => (text.trim() === '' ? 0 : text.trim().split(/\s+/).length);

describe('counting the words of Moby-Dick (1.2 MB)', () => {
  bench('baseline: split the trimmed text', () => {
    bySplitting(book);
  });
  bench('countWords', () => {
    countWords(book);
  });
});
