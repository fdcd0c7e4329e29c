import { describe, expect, it } from 'vitest';
import { placeProofPopup } from './placeProofPopup';

const rect = (left: number, bottom: number) => ({ left, top: bottom - 20, right: left + 30, bottom, width: 30, height: 20 });

describe('placeProofPopup', () => {
  it.each([
    ['below the mark', rect(100, 200), { left: 100, top: 208 }],
    ['kept inside the right and bottom edges', rect(1100, 790), { left: 848, top: 530 }],
    ['kept 12 from the top left', rect(-5, -40), { left: 12, top: 12 }],
    ['at the default place without a mark', null, { left: 840, top: 58 }],
  ])('%s', (_name, anchor, place) => {
    expect(placeProofPopup(anchor, 1180, 800)).toEqual(place);
  });
});
