import { describe, expect, it } from 'vitest';
import { shiftHighlightRange } from './shiftHighlightRange';

const passage = (text: string, from: number, to: number) => ({ from, to, text: text.slice(from, to) });

describe('shiftHighlightRange', () => {
  it.each([
    ['an insertion at its start moves it', 'abcdef', 'abXcdef', [2, 4], [3, 5]],
    ['an insertion inside widens it', 'abcdef', 'abcXdef', [1, 5], [1, 6]],
    ['typing at the end of the text leaves it', 'abcdef', 'abcdefX', [2, 4], [2, 4]],
    ['a deletion before it moves it back', 'abcdef', 'bcdef', [2, 4], [1, 3]],
    ['a deletion across its start cuts it', 'abcdef', 'adef', [2, 5], [1, 3]],
  ])('%s', (_name, oldText, newText, [from, to], [newFrom, newTo]) => {
    expect(shiftHighlightRange(oldText, newText, passage(oldText, from, to))).toEqual(passage(newText, newFrom, newTo));
  });

  it('is gone when its whole text is deleted, and unchanged without an edit', () => {
    expect(shiftHighlightRange('abcdef', 'abef', passage('abcdef', 2, 4))).toBeNull();
    const same = passage('abcdef', 2, 4);
    expect(shiftHighlightRange('abcdef', 'abcdef', same)).toBe(same);
    expect(shiftHighlightRange('abcdef', 'abc', null)).toBeNull();
  });
});
