import { describe, expect, it } from 'vitest';
import { WINDOW_LENGTH, WINDOW_STEP, cutAfter, cutBefore, windowAround, windowMoved } from './sourceWindow';

const PAIR = '\u{1F40B}'; // a whale: two UTF-16 units
const lines = (count: number) => Array.from({ length: count }, (_, i) => `Line ${i} of the chapter, with words.\n`).join('');

describe('cuts of a window', () => {
  // text, index, cut before, cut after
  it.each([
    ['just after a line end', 'one two\nthree four\nfive', 12, 8, 19],
    ['at a line end itself', 'one\ntwo\n', 4, 4, 4],
    ['after a space without line ends', 'one two three', 6, 4, 8],
    ['in the last word, at the index', 'one two three', 9, 8, 9],
    ['inside a word with no space or line end', 'abcdefgh', 3, 3, 3],
    ['never inside a surrogate pair', `ab${PAIR}cd`, 3, 2, 4],
    ['at the text\u2019s ends', 'one two', 0, 0, 0],
    ['past the end', 'one two', 9, 7, 7],
  ])('%s', (_name, text, index, before, after) => {
    expect(cutBefore(text, index)).toBe(before);
    expect(cutAfter(text, index)).toBe(after);
  });

  it('looks for a line end only so far, then takes a space', () => {
    const text = `start\n${'word '.repeat(2000)}`;
    expect(cutBefore(text, 9000)).toBe(9000 - ((9000 - 6) % 5));
    expect(cutBefore(text, 9000, 0)).toBe(6);
    expect(cutBefore(text, 1500)).toBe(6);
    expect(cutAfter(text, 1000)).toBe(1001);
  });
});

describe('placing and moving the window', () => {
  const text = lines(5000);
  const startsLine = (offset: number) => offset === 0 || text[offset - 1] === '\n';

  it('holds the stretch asked for, about a window long, cut at line ends', () => {
    for (const [from, to] of [[0, 0], [100_000, 100_050], [text.length, text.length], [50_000, 50_000 + 2 * WINDOW_LENGTH]]) {
      const window = windowAround(text, from, to);
      expect(window.start).toBeLessThanOrEqual(from);
      expect(window.end).toBeGreaterThanOrEqual(to);
      expect(startsLine(window.start) && startsLine(window.end)).toBe(true);
      expect(window.end - window.start).toBeLessThan(Math.max(WINDOW_LENGTH, to - from) + 200);
    }
    expect(windowAround('short', 2, 3)).toEqual({ start: 0, end: 5 });
  });

  it('moves by a step either way without growing, and keeps a selection in it', () => {
    let window = windowAround(text, 0, 0);
    for (let step = 0; step < 12; step += 1) window = windowMoved(text, window, WINDOW_STEP);
    expect(window.start).toBeGreaterThan(11 * WINDOW_STEP);
    expect(window.end - window.start).toBeLessThan(WINDOW_LENGTH + 100);
    for (let step = 0; step < 20; step += 1) window = windowMoved(text, window, -WINDOW_STEP);
    expect(window.start).toBe(0);
    expect(window.end - window.start).toBeLessThan(WINDOW_LENGTH + 100);

    const kept = windowMoved(text, { start: 0, end: WINDOW_LENGTH }, WINDOW_STEP, { start: 5000, end: 6000 });
    expect(kept.start).toBeLessThanOrEqual(5000);
    const back = windowMoved(text, { start: 100_000, end: 140_000 }, -WINDOW_STEP, { start: 138_000, end: 139_500 });
    expect(back.end).toBeGreaterThanOrEqual(139_500);
    expect(windowMoved(text, windowAround(text, text.length, text.length), WINDOW_STEP).end).toBe(text.length);
  });
});
