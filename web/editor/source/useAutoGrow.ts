import { useEffect, useLayoutEffect, type RefObject } from 'react';

function grow(area: HTMLTextAreaElement | null): void {
  if (!area) return;
  area.style.height = 'auto';
  area.style.height = `${area.scrollHeight}px`;
}

/** Keeps the text area as tall as its text, so it never scrolls inside itself. */
export function useAutoGrow(area: RefObject<HTMLTextAreaElement | null>, text: string): void {
  useLayoutEffect(() => grow(area.current), [area, text]);

  useEffect(() => {
    const onResize = () => grow(area.current);
    window.addEventListener('resize', onResize);
    let width = -1;
    // Only a change of width rewraps the text; the height changes are our own.
    const observer =
      typeof ResizeObserver === 'undefined'
        ? null
        : new ResizeObserver(([entry]) => {
            if (!entry || entry.contentRect.width === width) return;
            width = entry.contentRect.width;
            grow(area.current);
          });
    if (observer && area.current) observer.observe(area.current);
    return () => {
      window.removeEventListener('resize', onResize);
      observer?.disconnect();
    };
  }, [area]);
}
