import { act, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { SourceChapterEditor } from './SourceChapterEditor';

// jsdom has no layout: let the text area's scroll height follow its text, and capture the observer.
let observed: ResizeObserverCallback | undefined;
class FakeResizeObserver {
  constructor(callback: ResizeObserverCallback) {
    observed = callback;
  }
  observe() {}
  disconnect() {}
}

function resizedTo(width: number) {
  act(() => observed!([{ contentRect: { width } } as ResizeObserverEntry], {} as ResizeObserver));
}

afterEach(() => vi.unstubAllGlobals());

describe('source editor auto-grow', () => {
  it('sets the height to the scroll height on every change, resize and change of width only', () => {
    vi.stubGlobal('ResizeObserver', FakeResizeObserver);
    const scrollHeight = vi.spyOn(HTMLTextAreaElement.prototype, 'scrollHeight', 'get').mockImplementation(function (this: HTMLTextAreaElement) {
      return this.value.length * 10;
    });
    const { container } = render(<SourceChapterEditor chapterId="b:c" initialContent="| a |" />);
    const area = container.querySelector('textarea')!;
    expect(area.style.height).toBe('50px');

    fireEvent.change(area, { target: { value: '| a | b |' } });
    expect(area.style.height).toBe('90px');

    scrollHeight.mockReturnValue(300);
    resizedTo(400);
    expect(area.style.height).toBe('300px');
    scrollHeight.mockReturnValue(500);
    resizedTo(400);
    expect(area.style.height).toBe('300px');
    act(() => void window.dispatchEvent(new Event('resize')));
    expect(area.style.height).toBe('500px');
  });
});
