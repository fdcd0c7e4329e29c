import { useEffect, useRef, type KeyboardEvent, type RefObject } from 'react';
import { grow } from './useAutoGrow';
import type { SourceEditing } from './useSourceEditing';
import { WINDOW_STEP, windowAround, windowMoved, type SourceWindow } from './sourceWindow';
import { visualLineStart } from './visualLineStart';

/** How near the window's edge, in units, the caret makes a key move the window. */
const KEY_EDGE = WINDOW_STEP / 2;
const LINE_FEED = 10;
const FORWARD_KEYS = new Set(['ArrowDown', 'ArrowRight', 'PageDown']);
const BACKWARD_KEYS = new Set(['ArrowUp', 'ArrowLeft', 'PageUp']);

// The element that scrolls the text area: the nearest ancestor that scrolls, else (null) the page.
function scrollingParent(element: HTMLElement): HTMLElement | null {
  for (let parent = element.parentElement; parent; parent = parent.parentElement) {
    const { overflowY } = getComputedStyle(parent);
    if (overflowY === 'auto' || overflowY === 'scroll') return parent;
  }
  return null;
}

const scrollerOf = (element: HTMLElement) => scrollingParent(element) ?? document.scrollingElement ?? document.documentElement;

/**
 * Shows `target`, keeping the text on screen where it stood. The end changes first, which moves
 * nothing above it; then the start, cut where a line begins (a line end, else a line of the
 * layout no later than `latestStart`), so what it adds or drops is measured by the text area's
 * height and the scroll position follows by as much. The web view scrolls a focused text area's
 * selection into view when its value or selection is written: the text area is out of focus
 * meanwhile. Answers the start shown.
 */
function showKeepingPlace(area: HTMLTextAreaElement, editing: SourceEditing, target: SourceWindow, latestStart = Infinity): number {
  const focused = document.activeElement === area;
  if (focused) area.blur();
  const { start, end } = editing.text;
  if (target.start >= end || target.end <= start) {
    editing.show(target);
  } else {
    const scroller = scrollerOf(area);
    const top = scroller.scrollTop;
    editing.show({ start, end: target.end });
    const height = grow(area, true);
    const dropped = target.start - start;
    if (dropped > 0 && area.value.charCodeAt(dropped - 1) !== LINE_FEED) {
      const lineStart = start + visualLineStart(area, dropped);
      if (lineStart <= latestStart) target = { start: lineStart, end: target.end };
    }
    editing.show(target);
    scroller.scrollTop = top + grow(area, true) - height;
  }
  if (focused) area.focus({ preventScroll: true });
  return target.start;
}

// Which way the window should move for the scroll position: 1 on, -1 back, 0 not at all. The
// window moves while less than two screens of it are left beyond the edge of the view.
function scrollDirection(area: HTMLTextAreaElement, editing: SourceEditing): number {
  const box = area.getBoundingClientRect();
  const view = scrollingParent(area)?.getBoundingClientRect() ?? { top: 0, bottom: window.innerHeight };
  const reach = 2 * (view.bottom - view.top);
  if (editing.text.hasMore(true) && box.bottom - view.bottom < reach) return 1;
  if (editing.text.hasMore(false) && view.top - box.top < reach) return -1;
  return 0;
}

/**
 * Moves the window a step; with `keepSelection`, no further than keeps the selection in it. A step
 * back starts where the window started before the step on that it undoes, so the lines of a long
 * paragraph wrap there as they did.
 */
function moveBy(area: HTMLTextAreaElement, editing: SourceEditing, direction: number, keepSelection: boolean, earlierStarts: number[]): void {
  const { text } = editing;
  const selection = { start: text.start + area.selectionStart, end: text.start + area.selectionEnd };
  const keep = keepSelection ? selection : null;
  const target = windowMoved(text.whole(), text, direction * WINDOW_STEP, keep);
  const from = text.start;
  if (direction > 0) {
    if (showKeepingPlace(area, editing, target, keep?.start) > from) earlierStarts.push(from);
    return;
  }
  const earlier = earlierStarts.pop();
  const usable = earlier !== undefined && earlier < from && earlier >= target.start - WINDOW_STEP && earlier <= (keep?.start ?? Infinity);
  showKeepingPlace(area, editing, usable ? { start: earlier, end: target.end } : target);
  if (!usable) earlierStarts.length = 0;
}

/**
 * Moves the window of a long chapter as the writer reaches its edge: by scrolling, by the arrow
 * and page keys with the caret near the edge, and to the chapter's start or end for Ctrl+Home or
 * Ctrl+End, whose own action then takes the caret there. Nothing moves while a composition runs.
 */
export function useWindowMoves(area: RefObject<HTMLTextAreaElement | null>, editing: SourceEditing) {
  const earlierStarts = useRef<number[]>([]);
  useEffect(() => {
    const textArea = area.current;
    if (!textArea || !editing.text.windowed) return;
    const target: EventTarget = scrollingParent(textArea) ?? window;
    const scroller = scrollerOf(textArea);
    let composing = false;
    // The window moves only the way the writer scrolled: the scroll position a move leaves is
    // no scrolling of theirs, so a view taller than the window allows never sets it swinging.
    let lastTop = scroller.scrollTop;
    const onScroll = () => {
      const scrolled = Math.sign(scroller.scrollTop - lastTop);
      lastTop = scroller.scrollTop;
      const direction = composing ? 0 : scrollDirection(textArea, editing);
      if (direction === 0 || direction !== scrolled) return;
      moveBy(textArea, editing, direction, false, earlierStarts.current);
      lastTop = scroller.scrollTop;
    };
    const onComposition = (event: CompositionEvent) => {
      composing = event.type === 'compositionstart';
    };
    target.addEventListener('scroll', onScroll, { passive: true });
    textArea.addEventListener('compositionstart', onComposition);
    textArea.addEventListener('compositionend', onComposition);
    return () => {
      target.removeEventListener('scroll', onScroll);
      textArea.removeEventListener('compositionstart', onComposition);
      textArea.removeEventListener('compositionend', onComposition);
    };
  }, [area, editing]);

  return (event: KeyboardEvent<HTMLTextAreaElement>) => {
    const textArea = area.current;
    const { text } = editing;
    if (!textArea || event.altKey || event.nativeEvent.isComposing) return;
    const toEnd = event.key === 'End' ? true : event.key === 'Home' ? false : null;
    if (toEnd !== null && (event.ctrlKey || event.metaKey) && !event.shiftKey) {
      if (!text.hasMore(toEnd)) return;
      const whole = text.whole();
      const caret = toEnd ? whole.length : 0;
      showKeepingPlace(textArea, editing, windowAround(whole, caret, caret));
      earlierStarts.current.length = 0;
      return;
    }
    if (event.ctrlKey || event.metaKey) return;
    if (FORWARD_KEYS.has(event.key) && text.hasMore(true) && text.end - (text.start + textArea.selectionEnd) < KEY_EDGE) {
      moveBy(textArea, editing, 1, true, earlierStarts.current);
    } else if (BACKWARD_KEYS.has(event.key) && text.hasMore(false) && textArea.selectionStart < KEY_EDGE) {
      moveBy(textArea, editing, -1, true, earlierStarts.current);
    }
  };
}
