import { useImperativeHandle, useLayoutEffect, useRef, type KeyboardEvent, type Ref } from 'react';
import { chapterOffset, windowFrom, windowMovedOn, windowOffset, type PreviewWindow } from './previewWindow';
import { textHeight } from './textHeight';

export interface ChapterPreviewHandle {
  /** The caret's offset in the whole chapter. */
  caretOffset: () => number;
}

interface ChapterPreviewProps {
  content: string;
  ref?: Ref<ChapterPreviewHandle>;
}

interface ChapterSelection {
  start: number;
  end: number;
}

/**
 * The read-only text area "Full chapter preview". It holds a window of the chapter that moves
 * on as the writer scrolls near either of its edges, the text in view staying where it was.
 */
export function ChapterPreview({ content, ref }: ChapterPreviewProps) {
  const area = useRef<HTMLTextAreaElement>(null);
  const shown = useRef<PreviewWindow>({ start: 0, end: 0 });
  // The caret's offset in the chapter while it lies outside the window; the text area then
  // holds a stand-in.
  const caretOutside = useRef<number | null>(null);

  const selection = (element: HTMLTextAreaElement): ChapterSelection => {
    const outside = caretOutside.current;
    if (outside !== null) return { start: outside, end: outside };
    return { start: chapterOffset(shown.current, element.selectionStart), end: chapterOffset(shown.current, element.selectionEnd) };
  };

  const show = (element: HTMLTextAreaElement, next: PreviewWindow, keep: ChapterSelection, scrollTop: number) => {
    if (next.start !== shown.current.start || next.end !== shown.current.end) {
      element.value = content.slice(next.start, next.end);
      shown.current = next;
    }
    const start = windowOffset(next, keep.start);
    caretOutside.current = start === null ? keep.start : null;
    element.setSelectionRange(start ?? 0, start === null ? 0 : (windowOffset(next, keep.end) ?? start));
    element.scrollTop = scrollTop;
  };

  useLayoutEffect(() => {
    const element = area.current;
    if (!element) return;
    // Set even where the new window's bounds are the old one's.
    shown.current = { start: -1, end: -1 };
    show(element, windowFrom(content, 0), { start: 0, end: 0 }, 0);
    // A new chapter is shown from its start; only the content decides that.
  }, [content]);

  useImperativeHandle(ref, () => ({ caretOffset: () => (area.current ? selection(area.current).start : 0) }));

  // Near an edge of the window that is not the chapter's own, the window moves on by half, and
  // the scroll offset by the height of the text that went or came above the view.
  const followScroll = () => {
    const element = area.current;
    if (!element) return;
    const from = shown.current;
    const below = element.scrollHeight - element.scrollTop - element.clientHeight;
    const forward = below < element.clientHeight && from.end < content.length;
    if (!forward && !(element.scrollTop < element.clientHeight && from.start > 0)) return;
    const next = windowMovedOn(content, from, forward);
    const above = forward
      ? -textHeight(element, content.slice(from.start, next.start))
      : textHeight(element, content.slice(next.start, from.start));
    show(element, next, selection(element), element.scrollTop + above);
  };

  // Ctrl+Home and Ctrl+End reach the chapter's start and end, caret and view.
  const jumpToEdge = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    const element = event.currentTarget;
    if (!event.ctrlKey || event.shiftKey || event.altKey || event.metaKey) return;
    if (event.key !== 'Home' && event.key !== 'End') return;
    event.preventDefault();
    const offset = event.key === 'Home' ? 0 : content.length;
    show(element, windowFrom(content, offset), { start: offset, end: offset }, 0);
    if (offset > 0) element.scrollTop = element.scrollHeight;
  };

  return (
    <textarea
      ref={area}
      readOnly
      onScroll={followScroll}
      onKeyDown={jumpToEdge}
      onMouseDown={() => (caretOutside.current = null)}
    />
  );
}
