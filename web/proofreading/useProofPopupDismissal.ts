import { useEffect, type RefObject } from 'react';

const insideMark = (target: EventTarget | null) => target instanceof Element && target.closest('[data-proof-index]') !== null;
const inside = (popup: RefObject<HTMLElement | null>, target: EventTarget | null) =>
  target instanceof Node && popup.current?.contains(target) === true;

/** The popup closes on a press outside it (a mark opens its own), Escape, a resize or a scroll elsewhere. */
export function useProofPopupDismissal(popup: RefObject<HTMLElement | null>, close: () => void): void {
  useEffect(() => {
    const onPointerDown = (event: PointerEvent) => {
      if (!inside(popup, event.target) && !insideMark(event.target)) close();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    const onScroll = (event: Event) => {
      if (!inside(popup, event.target)) close();
    };
    document.addEventListener('pointerdown', onPointerDown);
    document.addEventListener('keydown', onKeyDown);
    window.addEventListener('resize', close);
    window.addEventListener('scroll', onScroll, true);
    return () => {
      document.removeEventListener('pointerdown', onPointerDown);
      document.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('resize', close);
      window.removeEventListener('scroll', onScroll, true);
    };
  }, [popup, close]);
}
