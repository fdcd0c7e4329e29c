import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { act } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { SupportResizeHandle } from './SupportResizeHandle';

function windowOf(width: number, height: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
  Object.defineProperty(window, 'innerHeight', { configurable: true, value: height });
}
// jsdom has no pointer capture; the drag only needs the call to succeed.
beforeAll(() => {
  HTMLElement.prototype.setPointerCapture = () => {};
});
afterEach(() => {
  cleanup();
  windowOf(1024, 768);
});

function handle(size = { width: 340, height: 0 }) {
  const onResize = vi.fn();
  render(<SupportResizeHandle size={size} onResize={onResize} />);
  return { onResize, separator: screen.getByRole('separator', { name: 'Resize writing support' }) };
}

describe('the resize handle', () => {
  it('sets the width of a side panel by keys, double-click and drag', () => {
    windowOf(1180, 800);
    const { onResize, separator } = handle();
    expect(separator.getAttribute('aria-orientation')).toBe('vertical');
    expect(separator.getAttribute('aria-valuetext')).toBe('340 pixels');
    expect(separator.getAttribute('aria-valuemax')).toBe('900');
    const shiftLeft = fireEvent.keyDown(separator, { key: 'ArrowLeft', shiftKey: true });
    expect(shiftLeft).toBe(false);
    expect(onResize).toHaveBeenLastCalledWith({ width: 390, height: 0 });
    fireEvent.doubleClick(separator);
    expect(onResize).toHaveBeenLastCalledWith({ width: 340, height: 0 });
    fireEvent.pointerDown(separator, { button: 0, pointerId: 1 });
    expect(separator.hasAttribute('data-dragging')).toBe(true);
    fireEvent.pointerMove(separator, { pointerId: 1, clientX: 700 });
    expect(onResize).toHaveBeenLastCalledWith({ width: 480, height: 0 });
    fireEvent.pointerUp(separator, { pointerId: 1 });
    expect(separator.hasAttribute('data-dragging')).toBe(false);
    onResize.mockClear();
    fireEvent.pointerMove(separator, { pointerId: 1, clientX: 600 });
    expect(onResize).not.toHaveBeenCalled();
  });

  it('follows the window into a bottom sheet whose height it sets', () => {
    windowOf(1180, 800);
    const { onResize, separator } = handle();
    act(() => {
      windowOf(650, 800);
      window.dispatchEvent(new Event('resize'));
    });
    expect(separator.getAttribute('aria-orientation')).toBe('horizontal');
    expect(separator.getAttribute('aria-valuenow')).toBe('304');
    fireEvent.keyDown(separator, { key: 'End' });
    expect(onResize).toHaveBeenLastCalledWith({ width: 340, height: 595 });
  });
});
