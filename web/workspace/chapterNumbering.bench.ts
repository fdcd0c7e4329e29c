// Chapter numbering runs on every render, and a pasted title can be long. The adversarial
// title holds a line break and many separators, which made a backtracking match quadratic:
// ten times the title should take about ten times as long, not a hundred.
//   cd web && npx vitest bench --run workspace/chapterNumbering.bench.ts
import { bench, describe } from 'vitest';
import { isChapterTitle, numberChapters } from './chapterNumbering';

const adversarial = (n: number) => `Chapter one${' - one'.repeat(n / 12)}:${' '.repeat(n / 2)}\nx`;
const short = adversarial(3_000);
const long = adversarial(30_000);

describe(`matching a title of ${long.length.toLocaleString('en')} characters`, () => {
  bench('baseline: one pass over the title (toLowerCase)', () => {
    long.toLowerCase();
  });
  bench('isChapterTitle, a tenth of the title', () => {
    isChapterTitle(short);
  });
  bench('isChapterTitle', () => {
    isChapterTitle(long);
  });
  bench('numberChapters of that title', () => {
    numberChapters([{ title: long }]);
  });
});
