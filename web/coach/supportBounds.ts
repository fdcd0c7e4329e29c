// The coach panel's size rules: a right-hand panel whose width is set, or in narrow windows a
// bottom sheet whose height is set.

export interface SupportSize {
  width: number;
  height: number;
}

export interface WindowSize {
  width: number;
  height: number;
}

export interface SupportBounds {
  narrow: boolean;
  min: number;
  max: number;
  /** The value shown now, clamped. */
  value: number;
  /** The value a double-click restores. */
  reset: number;
}

const narrowWidth = 650;
const defaultSheetShare = 0.38;

export function supportBounds(size: SupportSize, window: WindowSize): SupportBounds {
  const narrow = window.width <= narrowWidth;
  const min = narrow ? 240 : 280;
  const max = Math.max(min, narrow ? window.height - 205 : window.width - 280);
  const reset = narrow ? defaultSheetShare * window.height : 340;
  const chosen = narrow ? (size.height === 0 ? reset : size.height) : size.width;
  return { narrow, min, max, value: clampInto(chosen, min, max), reset };
}

function clampInto(value: number, min: number, max: number): number {
  return Math.round(Math.min(max, Math.max(min, value)));
}

/** The size after reporting `value`: only the dimension the handle sets changes. */
export function resized(size: SupportSize, bounds: SupportBounds, value: number): SupportSize {
  const clamped = clampInto(value, bounds.min, bounds.max);
  return bounds.narrow ? { ...size, height: clamped } : { ...size, width: clamped };
}

/** The value a key reports, or null for keys the handle leaves alone. */
export function keyValue(bounds: SupportBounds, key: string, shift: boolean): number | null {
  const step = shift ? 50 : 20;
  const grow = bounds.narrow ? 'ArrowUp' : 'ArrowLeft';
  const shrink = bounds.narrow ? 'ArrowDown' : 'ArrowRight';
  if (key === grow) return bounds.value + step;
  if (key === shrink) return bounds.value - step;
  if (key === 'Home') return bounds.min;
  if (key === 'End') return bounds.max;
  return null;
}
