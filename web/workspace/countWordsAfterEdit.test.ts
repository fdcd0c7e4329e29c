import { describe, expect, it } from 'vitest';
import { countWordsAfterEdit } from './countWordsAfterEdit';
import { countWords } from './wordCount';

// A small generator with a seed, so that a failure can be replayed.
function random(seed: number) {
  return () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
}

// Thousands of generated edits: their time follows the machine's load, so the bound only catches a hang.
const GENERATED_RUN_TIMEOUT = 600_000;

const PIECES = ['whale', 'sea', 'Ishmael', ' ', ' ', '\n', '\n\n', '\u00a0', '\t', '—', '𝒜', '*', 'a'];

function text(next: () => number, length: number): string {
  let made = '';
  while (made.length < length) made += PIECES[Math.floor(next() * PIECES.length)];
  return made;
}

describe('countWordsAfterEdit', () => {
  it.each([
    ['a word typed inside a word', 'one two three', 'one twXo three'],
    ['a space typed inside a word', 'one two three', 'one t wo three'],
    ['a space deleted between words', 'one two three', 'one twothree'],
    ['a word typed at the start', 'one two', 'zero one two'],
    ['a letter typed at the end', 'one two', 'one twos'],
    ['a space typed at the end', 'one two', 'one two '],
    ['all deleted', 'one two', ''],
    ['typed into nothing', '', 'one'],
    ['the same text', 'one two', 'one two'],
  ])('counts %s as counting all would', (_name, before, after) => {
    const counted = countWordsAfterEdit(before, countWords(before), after);
    expect(counted ?? countWords(after)).toBe(countWords(after));
  });

  it('counts 2,000 random edits of a long text exactly, each counting only around the edit', () => {
    const next = random(7);
    let before = text(next, 30_000);
    let count = countWords(before);
    for (let step = 0; step < 2000; step += 1) {
      const at = Math.floor(next() * (before.length + 1));
      const removed = Math.floor(next() * 6);
      const after = before.slice(0, at) + text(next, Math.floor(next() * 6)) + before.slice(Math.min(before.length, at + removed));
      const counted = countWordsAfterEdit(before, count, after);
      expect(counted).not.toBeNull();
      expect(counted).toBe(countWords(after));
      [before, count] = [after, counted!];
    }
  }, GENERATED_RUN_TIMEOUT);

  it('leaves a text that differs throughout to be counted whole', () => {
    expect(countWordsAfterEdit('one two three four', 4, 'five six seven eight nine')).toBeNull();
  });
});
