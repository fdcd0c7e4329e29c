import type { ProofAnchor } from '../editor';

const MARGIN = 12;
const GAP_BELOW = 8;

export interface PopupPlace {
  left: number;
  top: number;
}

/** Under the clicked mark, kept inside the viewport for a 320-pixel-wide popup. */
export function placeProofPopup(rectangle: ProofAnchor, innerWidth: number, innerHeight: number): PopupPlace {
  const left = rectangle ? rectangle.left : innerWidth - 340;
  const bottom = rectangle ? rectangle.bottom : 50;
  return {
    left: Math.max(MARGIN, Math.min(left, innerWidth - 332)),
    top: Math.max(MARGIN, Math.min(bottom + GAP_BELOW, innerHeight - 270)),
  };
}
