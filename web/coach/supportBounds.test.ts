import { describe, expect, it } from 'vitest';
import { keyValue, resized, supportBounds } from './supportBounds';

describe('coach panel size', () => {
  it.each([
    ['650 px wide: a bottom sheet', { width: 650, height: 800 }, { width: 340, height: 0 }, { narrow: true, min: 240, max: 595, value: 304 }],
    ['651 px wide: a right-hand panel', { width: 651, height: 800 }, { width: 340, height: 0 }, { narrow: false, min: 280, max: 371, value: 340 }],
    ['a tiny window keeps the minimum', { width: 400, height: 300 }, { width: 340, height: 900 }, { narrow: true, min: 240, max: 240, value: 240 }],
    ['a chosen height is clamped', { width: 600, height: 800 }, { width: 340, height: 700 }, { narrow: true, min: 240, max: 595, value: 595 }],
  ])('%s', (_name, window, size, expected) => {
    expect(supportBounds(size, window)).toMatchObject(expected);
  });

  it.each([
    ['Shift+Left', 'ArrowLeft', true, 390],
    ['Right', 'ArrowRight', false, 320],
    ['Home', 'Home', false, 280],
    ['End', 'End', false, 900],
    ['Up, which a side panel ignores', 'ArrowUp', false, null],
  ])('in a window 1,180 px wide %s on a panel of 340 px reports %s', (_name, key, shift, expected) => {
    const bounds = supportBounds({ width: 340, height: 0 }, { width: 1180, height: 800 });
    const value = keyValue(bounds, key, shift);
    expect(value === null ? null : resized({ width: 340, height: 0 }, bounds, value).width).toBe(expected);
  });

  it('a bottom sheet grows with Up, and reporting changes only the height, rounded and clamped', () => {
    const bounds = supportBounds({ width: 500, height: 0 }, { width: 600, height: 800 });
    expect(keyValue(bounds, 'ArrowUp', false)).toBe(324);
    expect(resized({ width: 500, height: 0 }, bounds, 300.6)).toEqual({ width: 500, height: 301 });
    expect(resized({ width: 500, height: 0 }, bounds, 10_000)).toEqual({ width: 500, height: 595 });
  });
});
