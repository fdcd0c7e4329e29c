import { describe, expect, it } from 'vitest';
import { chunkProofText } from './chunkProofText';
import { proofFailures } from './proofFailures';

const chunksOf = (text: string) => {
  const outcome = chunkProofText(text);
  if (!outcome.ok) throw new Error(outcome.error);
  return outcome.value.map((chunk) => [chunk.start, chunk.text.length]);
};

describe('chunkProofText', () => {
  it.each([
    ['an empty text', '', []],
    ['exactly 8,000 units, without a break', 'x'.repeat(8000), [[0, 8000]]],
    ['a space at 5,000 in 8,001 units', `${'a'.repeat(5000)} ${'b'.repeat(3000)}`, [[0, 5001], [5001, 3000]]],
    ['the later of a newline and a space', `${'a'.repeat(100)}\n${'b'.repeat(200)} ${'c'.repeat(7800)}`, [[0, 302], [302, 7800]]],
    [
      'a surrogate pair astride unit 8,000 stays whole',
      `${'a'.repeat(7990)} ${'b'.repeat(8)}😀tail`,
      [[0, 7991], [7991, 14]],
    ],
    ['exactly 150,000 units', `${'word '.repeat(30_000)}`, Array.from({ length: 19 }, (_, i) => [i * 8000, i < 18 ? 8000 : 6000])],
  ])('%s', (_name, text, expected) => {
    expect(chunksOf(text)).toEqual(expected);
  });

  it('never cuts a chunk longer than the core accepts, and the chunks make up the text', () => {
    const text = 'Call me Ishmael. 😀 Some years ago\n\n'.repeat(3000).slice(0, 120_000);
    const outcome = chunkProofText(text);
    if (!outcome.ok) throw new Error(outcome.error);
    expect(outcome.value.every((chunk) => chunk.text.length <= 8000)).toBe(true);
    expect(outcome.value.map((chunk) => chunk.text).join('')).toBe(text);
    expect(outcome.value.every((chunk) => chunk.text === text.slice(chunk.start, chunk.start + chunk.text.length))).toBe(true);
  });

  it.each([
    ['150,001 units', 'a '.repeat(75_000) + 'a', proofFailures.chapterTooLong],
    ['8,001 units whose only space opens the window', ` ${'a'.repeat(8000)}`, proofFailures.sectionTooLong],
    ['8,001 units without a break', 'a'.repeat(8001), proofFailures.sectionTooLong],
  ])('fails on %s', (_name, text, error) => {
    expect(chunkProofText(text)).toEqual({ ok: false, error });
  });
});
