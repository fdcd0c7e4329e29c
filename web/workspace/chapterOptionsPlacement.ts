export interface ChapterOptions {
  chapterId: string;
  top: number;
  left: number;
}

const MENU_WIDTH = 170;

/** Fixed viewport position of the options menu, kept clear of the window's edges. */
export function placeChapterOptions(
  chapterId: string,
  button: Pick<DOMRect, 'bottom' | 'right'>,
  viewport: { width: number; height: number },
): ChapterOptions {
  return {
    chapterId,
    top: Math.min(button.bottom + 4, viewport.height - 92),
    left: Math.max(8, Math.min(button.right - MENU_WIDTH, viewport.width - 180)),
  };
}
