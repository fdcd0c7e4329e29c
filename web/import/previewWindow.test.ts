import { describe, expect, it } from 'vitest';
import { cutAtOrAfter, cutAtOrBefore, cutNear } from '../editor/cutPoints';
import { chapterOffset, windowFrom, windowMovedOn, windowOffset, type PreviewWindow } from './previewWindow';

describe('cut points', () => {
  const pair = '\u{1F40B}';
  it.each([
    // text, at, limit, before, after
    ['line ends before spaces', 'one two\nthree four\nfive', 12, 7, 8, 19],
    ['a space where no line ends', 'one two three four', 10, 4, 8, 14],
    ['a cut exactly at the place', 'abc\ndef', 4, 4, 4, 4],
    ['no cut in reach keeps the place', 'abcdefghijklmnop', 8, 4, 8, 8],
    ['never inside a surrogate pair', `abc${pair}${pair}def`, 4, 2, 3, 5],
  ])('%s', (_case, text, at, reach, before, after) => {
    expect(cutAtOrBefore(text, at, at - reach)).toBe(before);
    expect(cutAtOrAfter(text, at, at + reach)).toBe(after);
  });

  it.each([
    ['the line start before', 'aaaa\nbbbbbbbb\ncccc', 9, 6, 5],
    ['the line start after when none before', 'aaaaaaaaa\nbbbb', 7, 4, 10],
    ['a space when no line start is in reach', 'aaaa bbbb\ncccc', 3, 2, 5],
    ['the place itself, off a pair', `aa\u{1F40B}bb`, 3, 1, 2],
  ])('near: %s', (_case, text, at, reach, cut) => {
    expect(cutNear(text, at, reach)).toBe(cut);
  });
});

describe('preview windows', () => {
  const lines = Array.from({ length: 400 }, (_, at) => `Line ${String(at).padStart(3, '0')} of the chapter.`).join('\n');
  const lineStart = (text: string, at: number) => at === 0 || at === text.length || text[at - 1] === '\n';

  it('holds a chapter that fits whole', () => {
    expect(windowFrom('short text', 5, 100)).toEqual({ start: 0, end: 10 });
    expect(windowFrom('', 0, 100)).toEqual({ start: 0, end: 0 });
  });

  it.each([
    ['the start', 0],
    ['the middle', 4000],
    ['past the last full window', 9000],
    ['the end', lines.length],
  ])('from %s: bounded, cut at line starts, reaching the end when near it', (_case, from) => {
    const shown = windowFrom(lines, from, 2000);
    expect(shown.end - shown.start).toBeLessThanOrEqual(2000);
    expect(shown.end - shown.start).toBeGreaterThan(1500);
    expect(lineStart(lines, shown.start) && lineStart(lines, shown.end)).toBe(true);
    if (from === 0) expect(shown.start).toBe(0);
    if (from >= lines.length - 2000) expect(shown.end).toBe(lines.length);
  });

  it('cuts a text without line ends at spaces, and one without spaces off surrogate pairs', () => {
    const words = 'word '.repeat(1000);
    const shown = windowFrom(words, 2002, 1000);
    expect([words[shown.start - 1], words[shown.end - 1]]).toEqual([' ', ' ']);
    const whales = '\u{1F40B}'.repeat(1000);
    for (const from of [501, 1001, 1499]) {
      const { start, end } = windowFrom(whales, from, 801);
      expect([start % 2, end % 2, end - start <= 801]).toEqual([0, 0, true]);
    }
  });

  it('moves on by half a window both ways, keeping a good part of what was shown', () => {
    let shown = windowFrom(lines, 0, 2000);
    const seen: PreviewWindow[] = [shown];
    while (shown.end < lines.length) seen.push((shown = windowMovedOn(lines, shown, true, 2000)));
    while (shown.start > 0) seen.push((shown = windowMovedOn(lines, shown, false, 2000)));
    for (let at = 1; at < seen.length; at += 1) {
      const [before, after] = [seen[at - 1], seen[at]];
      const kept = Math.min(before.end, after.end) - Math.max(before.start, after.start);
      expect(kept, JSON.stringify([before, after])).toBeGreaterThan(500);
      expect(after.end - after.start).toBeLessThanOrEqual(2000);
    }
    expect(seen.length).toBeGreaterThan(10);
  });

  it.each([0, 1, 999, 1000])('maps offset %i of the window to the chapter and back', (local) => {
    const shown = { start: 5000, end: 6000 };
    expect(windowOffset(shown, chapterOffset(shown, local))).toBe(local);
  });

  it('has no window offset for a place outside the window', () => {
    expect([windowOffset({ start: 10, end: 20 }, 9), windowOffset({ start: 10, end: 20 }, 21)]).toEqual([null, null]);
  });
});
