import { describe, expect, it } from 'vitest';
import { placeChapterOptions } from './chapterOptionsPlacement';
import { pressedOutside } from './pointerRules';
import { isSaveShortcut, isWorkspaceEscape } from './windowKeys';

describe('placeChapterOptions', () => {
  const viewport = { width: 1000, height: 700 };
  it.each([
    ['below the button', { bottom: 100, right: 240 }, { top: 104, left: 70 }],
    ['clear of the bottom-right corner', { bottom: 690, right: 995 }, { top: 608, left: 820 }],
    ['clear of the left edge', { bottom: 10, right: 20 }, { top: 14, left: 8 }],
  ])('places the menu %s', (_, button, place) => {
    expect(placeChapterOptions('c', button, viewport)).toEqual({ chapterId: 'c', ...place });
  });
});

describe('pressedOutside', () => {
  document.body.innerHTML = `
    <div class="workspace">
      <header><div class="document-context"><span id="title">T</span></div></header>
      <aside class="sidebar"><div class="document-context sidebar-book-context"><button id="toggle"></button></div>
        <button class="chapter-more" id="more"></button><button id="link"></button></aside>
      <div class="chapter-options"><button id="item"></button></div>
      <main id="pane"></main>
    </div>`;
  const press = (id: string) => pressedOutside(document.getElementById(id)!);

  it.each([
    ['the writing pane', 'pane', { sidebar: true, bookMenu: true, chapterOptions: true }],
    ['a chapter link', 'link', { sidebar: false, bookMenu: true, chapterOptions: true }],
    ['the book menu toggle', 'toggle', { sidebar: false, bookMenu: false, chapterOptions: true }],
    ['the window bar title', 'title', { sidebar: false, bookMenu: false, chapterOptions: true }],
    ['a chapter’s options button', 'more', { sidebar: false, bookMenu: true, chapterOptions: false }],
    ['the options menu', 'item', { sidebar: false, bookMenu: true, chapterOptions: false }],
  ])('a press on %s', (_, id, expected) => {
    expect(press(id)).toEqual(expected);
  });
});

describe('window keys', () => {
  it.each([
    [{ key: 's', metaKey: true }, true],
    [{ key: 'S', metaKey: true, shiftKey: true }, true],
    [{ key: 's', ctrlKey: true }, true],
    [{ key: 's' }, false],
    [{ key: 'd', ctrlKey: true }, false],
  ])('save shortcut %j: %s', (init, expected) => {
    expect(isSaveShortcut(new KeyboardEvent('keydown', init))).toBe(expected);
  });

  it('leaves Escape inside a dialog or a menu to it', () => {
    document.body.innerHTML = '<dialog><input id="in"></dialog><div role="menu"><button id="item"></button></div><input id="out">';
    const escapeFrom = (id: string) => {
      let handled = false;
      const listener = (event: KeyboardEvent) => (handled = isWorkspaceEscape(event));
      window.addEventListener('keydown', listener);
      document.getElementById(id)!.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
      window.removeEventListener('keydown', listener);
      return handled;
    };
    expect(escapeFrom('in')).toBe(false);
    expect(escapeFrom('item')).toBe(false);
    expect(escapeFrom('out')).toBe(true);
  });
});
