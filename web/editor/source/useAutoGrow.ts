import { useEffect, useLayoutEffect, type RefObject } from 'react';

/**
 * Sets the text area's height to its text's; answers that height in pixels. With `holdPlace`, its
 * box keeps its height meanwhile, so the page around it does not shrink for the measurement and
 * lose its scroll position: the window of a long chapter changes the text out of the writer's view.
 */
export function grow(area: HTMLTextAreaElement | null, holdPlace = false): number {
  if (!area) return 0;
  const box = holdPlace ? area.parentElement : null;
  if (box) box.style.minHeight = `${box.offsetHeight}px`;
  area.style.height = 'auto';
  const height = area.scrollHeight;
  area.style.height = `${height}px`;
  if (box) box.style.minHeight = '';
  return height;
}

/** Keeps the text area as tall as its text, so it never scrolls inside itself; `holdPlace` as for `grow`. */
export function useAutoGrow(area: RefObject<HTMLTextAreaElement | null>, text: string, holdPlace = false): void {
  useLayoutEffect(() => {
    grow(area.current, holdPlace);
  }, [area, text, holdPlace]);

  useEffect(() => {
    const onResize = () => grow(area.current, holdPlace);
    window.addEventListener('resize', onResize);
    let width = -1;
    // Only a change of width rewraps the text; the height changes are our own.
    const observer =
      typeof ResizeObserver === 'undefined'
        ? null
        : new ResizeObserver(([entry]) => {
            if (!entry || entry.contentRect.width === width) return;
            width = entry.contentRect.width;
            grow(area.current, holdPlace);
          });
    if (observer && area.current) observer.observe(area.current);
    return () => {
      window.removeEventListener('resize', onResize);
      observer?.disconnect();
    };
  }, [area, holdPlace]);
}
