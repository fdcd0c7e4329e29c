import { describe, expect, it } from 'vitest';
import { argsBytes, wellFormed } from './bridge';

// The argument text as the bridge decodes it, with room left before it as the page leaves it.
function serialiseArgs(args: Record<string, unknown>): string {
  const { bytes, start, end } = argsBytes(args, 7);
  expect(start).toBe(7);
  expect(bytes.length).toBeGreaterThan(end);
  return new TextDecoder().decode(bytes.subarray(start, end));
}
const bytesToJsonArray = (bytes: Uint8Array) => serialiseArgs({ b: bytes }).slice('{"b":'.length, -1);

describe('serialiseArgs', () => {
  it('writes byte arrays as JSON integer arrays and everything else as JSON', () => {
    const bytes = new Uint8Array([0, 9, 10, 99, 100, 255, 7]);
    expect(bytesToJsonArray(bytes)).toBe('[0,9,10,99,100,255,7]');
    expect(bytesToJsonArray(new Uint8Array())).toBe('[]');
    const text = serialiseArgs({ fileName: 'a “b”.md', source: bytes, book: { title: 'x' }, skipped: undefined });
    expect(JSON.parse(text)).toEqual({ fileName: 'a “b”.md', source: Array.from(bytes), book: { title: 'x' } });
    expect(serialiseArgs({ source: new Uint8Array(), n: 1, last: new Uint8Array([255]) })).toBe('{"source":[],"n":1,"last":[255]}');
  });

  it('marks arguments that carry bytes to go as a body', () => {
    expect(argsBytes({ fileName: 'a.md', source: new Uint8Array([1]) }).asBody).toBe(true);
    expect(argsBytes({ book: { title: 'x' }, source: undefined }).asBody).toBe(false);
  });

  it('writes every character beyond ASCII as an escape, keys included', () => {
    const text = serialiseArgs({ 'clé': 'é “b” — 😀', plain: 'x' });
    expect(text).toBe('{"cl\\u00e9":"\\u00e9 \\u201cb\\u201d \\u2014 \\ud83d\\ude00","plain":"x"}');
    expect(JSON.parse(text)).toEqual({ 'clé': 'é “b” — 😀', plain: 'x' });
  });

  it('keeps every value of every byte', () => {
    const all = new Uint8Array(256 * 3).map((_, i) => i % 256);
    expect(JSON.parse(bytesToJsonArray(all))).toEqual(Array.from(all));
  });
});

describe('well-formed strings', () => {
  const lead = '\uD800';
  const trail = '\uDC00';
  const pair = '\uD83D\uDE00';

  it('turns each lone surrogate into U+FFFD and keeps pairs', () => {
    const cases: [string, string][] = [
      [`a${lead}b`, 'a\uFFFDb'],
      [`a${trail}`, 'a\uFFFD'],
      [`${trail}${lead}`, '\uFFFD\uFFFD'],
      [`${lead}${lead}${trail}`, `\uFFFD${lead}${trail}`],
      [`x${pair}y`, `x${pair}y`],
      ['plain “text” — é', 'plain “text” — é'],
    ];
    for (const [text, expected] of cases) expect(wellFormed(text)).toBe(expected);
  });

  it('sends no lone surrogate at any depth, in keys as in values', () => {
    const book = {
      title: `T${lead}`,
      chapters: [{ id: 'c1', content: `one ${trail} two`, nested: [[`${lead}`]] }],
      notes: { chapterScribbles: { [`k${lead}`]: `v${trail}` } },
      revision: 3,
      empty: null,
    };
    const text = serialiseArgs({ book, [`key${trail}`]: 'x', fine: pair });
    expect(text).toMatch(/^[\x00-\x7f]*$/);
    expect(JSON.parse(text)).toEqual({
      book: {
        title: 'T\uFFFD',
        chapters: [{ id: 'c1', content: 'one \uFFFD two', nested: [['\uFFFD']] }],
        notes: { chapterScribbles: { 'k\uFFFD': 'v\uFFFD' } },
        revision: 3,
        empty: null,
      },
      'key\uFFFD': 'x',
      fine: pair,
    });
  });
});
