import { describe, expect, it } from 'vitest';
import { bytesToJsonArray, serialiseArgs } from './bridge';

describe('serialiseArgs', () => {
  it('writes byte arrays as JSON integer arrays and everything else as JSON', () => {
    const bytes = new Uint8Array([0, 9, 10, 99, 100, 255, 7]);
    expect(bytesToJsonArray(bytes)).toBe('[0,9,10,99,100,255,7]');
    expect(bytesToJsonArray(new Uint8Array())).toBe('[]');
    const text = serialiseArgs({ fileName: 'a “b”.md', source: bytes, book: { title: 'x' }, skipped: undefined });
    expect(JSON.parse(text)).toEqual({ fileName: 'a “b”.md', source: Array.from(bytes), book: { title: 'x' } });
  });

  it('keeps every value of every byte', () => {
    const all = new Uint8Array(256 * 3).map((_, i) => i % 256);
    expect(JSON.parse(bytesToJsonArray(all))).toEqual(Array.from(all));
  });
});
