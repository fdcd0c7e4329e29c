// Which open panels a pointer press inside the workspace closes: each stays open only
// for presses on itself or on the controls that toggle it.

export interface PressedOutside {
  sidebar: boolean;
  bookMenu: boolean;
  chapterOptions: boolean;
}

const within = (target: Element, selector: string) => target.closest(selector) !== null;

export function pressedOutside(target: Element): PressedOutside {
  return {
    sidebar: !within(target, '.sidebar, .navigation-toggle, .document-context, .chapter-options, .chapter-more, .notes-panel'),
    bookMenu: !within(target, '.document-context'),
    chapterOptions: !within(target, '.chapter-options, .chapter-more'),
  };
}
