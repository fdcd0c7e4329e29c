// Keyboard and focus in the real window, with real X keys: the New-book dialog keeps what was
// typed, the chapter options menu and the delete-chapter dialog hand focus back, a chapter opens
// in view, and the narrowest window still shows what it must.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { buildDir, launchApp, waitUntil } from './harness.mjs';

const shots = join(buildDir, 'e2e-screenshots');

/** A book of these chapters, stored through the real bridge and then opened by a second start. */
async function launchOnChapters(chapters, { deleted = [] } = {}) {
  const first = await launchApp();
  try {
    await first.find('.rich-prose');
    const book = (await first.invoke('load_book')).value;
    book.chapters = chapters.map((content, index) => ({ id: `chapter-${index + 1}`, title: `Chapter ${index + 1}`, content }));
    book.activeId = book.chapters[0].id;
    book.deletedChapters = deleted.map((title, index) => ({
      id: `deleted-${index + 1}`,
      title,
      content: `${title} text.`,
      deletedAt: Date.UTC(2026, 0, 1),
      position: 0,
    }));
    const saved = await first.invoke('save_book', { book });
    if (!saved.ok) throw new Error(saved.error);
  } finally {
    await first.dispose({ keepHome: true });
  }
  const app = await launchApp({ root: first.root });
  await app.find('.rich-prose');
  return app;
}

async function launchOnNewBook() {
  const app = await launchApp();
  await app.find('.rich-prose');
  return app;
}

async function withApp(start, body) {
  const app = await start;
  try {
    app.xdotool('windowfocus', '--sync', app.windowId());
    await body(app);
  } finally {
    await app.dispose();
  }
}

const press = (app, ...keys) => app.xdotool('key', '--clearmodifiers', ...keys);
const typeText = (app, text) => app.xdotool('type', '--delay', '30', text);

// The focused element, told by its text or accessible label.
const focusedName = (app) =>
  app.execute(() => {
    const element = document.activeElement;
    return element?.getAttribute('aria-label') || element?.textContent.trim() || element?.tagName;
  });

const waitForFocus = (app, name) =>
  waitUntil(async () => (await focusedName(app)) === name, { message: `focus on “${name}”` });

// Moves focus to the control named `name` inside `scope` as Tab would, without a pointer.
const focusControl = (app, name, scope = 'body') =>
  app.execute(
    (wanted, scopeCss) =>
      [...document.querySelectorAll(`${scopeCss} button`)]
        .find((button) => button.textContent.trim() === wanted || button.getAttribute('aria-label') === wanted)
        .focus(),
    name,
    scope,
  );

async function openSidebar(app) {
  await app.click('.navigation-toggle');
  await app.find('.sidebar:not([hidden]) .chapter-more');
}

// WebKit can hand out the frame before the last change; two frames later the screen is current.
const settled = (app) => app.executeAsync(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

async function screenshot(app, name) {
  mkdirSync(shots, { recursive: true });
  await settled(app);
  return app.screenshot(join(shots, name));
}

async function atSmallestWindow(app) {
  await app.setWindowRect({ width: 600, height: 500 });
  await app.waitFor(() => innerWidth === 600 && innerHeight <= 500, { message: 'the smallest window' });
}

describe('New-book dialog', () => {
  it('keeps every entry through "Add character" from the keyboard and the file chooser’s Cancel', () =>
    withApp(launchOnNewBook(), async (app) => {
      await openSidebar(app);
      await app.click('.context-toggle');
      await app.click('#book-context .menu-action:not(.delete-book-action)');
      await app.find('dialog.import-dialog[open]');

      await app.click('.import-book-title input');
      await typeText(app, 'The Whale');
      press(app, 'Tab');
      await typeText(app, 'A captain hunts a whale.');
      press(app, 'Tab');
      await waitForFocus(app, 'Add character');
      press(app, 'space');
      await waitForFocus(app, 'Character 1 name');
      // The name's own space must not reach "Cancel".
      await typeText(app, 'Captain Ahab');
      press(app, 'Tab');
      await typeText(app, 'one leg');
      // The pointer's press below must come after every key typed.
      await app.waitFor(() => document.querySelector('[aria-label="Character 1 notes"]').value === 'one leg', {
        message: 'the notes typed',
      });

      await app.click('.new-book-mode label:last-child input');
      // The automation build's chooser answers at once as a writer's Cancel does.
      await app.execute(() => {
        window.chooserAnswered = false;
        document.querySelector('.import-file input[type=file]').addEventListener('cancel', () => (window.chooserAnswered = true));
      });
      await focusControl(app, 'Choose manuscript', '.import-file');
      press(app, 'Return');
      await app.waitFor(() => window.chooserAnswered, { message: 'the file chooser to be dismissed' });
      await settled(app);

      const entries = await app.execute(() => {
        const dialog = document.querySelector('dialog.import-dialog');
        if (!dialog?.open) return null;
        const value = (css) => dialog.querySelector(css).value;
        return {
          title: value('.import-book-title input'),
          storyIdea: value('.new-book-field textarea'),
          name: value('[aria-label="Character 1 name"]'),
          notes: value('[aria-label="Character 1 notes"]'),
          importing: dialog.querySelector('.new-book-mode label:last-child input').checked,
        };
      });
      assert.deepEqual(entries, {
        title: 'The Whale',
        storyIdea: 'A captain hunts a whale.',
        name: 'Captain Ahab',
        notes: 'one leg',
        importing: true,
      });
    }));
});

describe('chapter options and dialogs', () => {
  it('takes the menu’s focus, moves it with the arrows and gives it back to “⋯” on Escape', () =>
    withApp(launchOnChapters(['Call me Ishmael.', 'Some years ago.']), async (app) => {
      await openSidebar(app);
      await focusControl(app, 'Options for Chapter 1', '.chapter-list');
      press(app, 'Return');
      await waitForFocus(app, 'Analyse this chapter');
      for (const [key, name] of [
        ['Down', 'Delete chapter…'],
        ['Down', 'Analyse this chapter'],
        ['Up', 'Delete chapter…'],
        ['Home', 'Analyse this chapter'],
        ['End', 'Delete chapter…'],
      ]) {
        press(app, key);
        await waitForFocus(app, name);
      }
      press(app, 'Escape');
      await waitForFocus(app, 'Options for Chapter 1');
      assert.equal(await app.exists('.chapter-options'), false);
      assert.equal(await app.exists('.sidebar:not([hidden])'), true, 'the sidebar stays open');
    }));

  it('returns focus to “⋯” after Escape or Cancel in the delete-chapter dialog, and into the scribbles', () =>
    withApp(launchOnChapters(['Call me Ishmael.', 'Some years ago.']), async (app) => {
      await openSidebar(app);
      for (const [closeKeys, way] of [
        [['Escape'], 'Escape'],
        [['space'], 'Cancel'],
      ]) {
        await focusControl(app, 'Options for Chapter 2', '.chapter-list');
        press(app, 'Return');
        await waitForFocus(app, 'Analyse this chapter');
        press(app, 'Down', 'Return');
        await app.find('dialog.book-dialog[open]');
        await waitForFocus(app, 'Cancel');
        press(app, ...closeKeys);
        await waitUntil(async () => !(await app.exists('dialog.book-dialog')), { message: `${way} to close the dialog` });
        await waitForFocus(app, 'Options for Chapter 2');
      }
      assert.equal(app.savedBook().chapters.length, 2, 'no chapter was deleted');

      await app.click('.coach-toggle');
      await app.find('.support-choices');
      await app.execute(() =>
        [...document.querySelectorAll('.support-choice')].find((button) => button.querySelector('strong').textContent === 'Scribbles').focus(),
      );
      press(app, 'Return');
      await waitForFocus(app, 'Chapter scribbles');
      await typeText(app, 'Whiteness');
      await waitUntil(() => app.savedBook()?.notes.chapterScribbles?.['chapter-1'] === 'Whiteness', {
        timeout: 15000,
        message: 'the scribbles typed to be saved',
      });
    }));

  it('opens another chapter with its heading or its caret in view', () => {
    const long = (name, length) => Array.from({ length }, (_, i) => `${name} paragraph ${i + 1} of a long chapter.`).join('\n\n');
    // The second is the longer: the first one's end would stand in its middle, far from its heading and its caret.
    return withApp(launchOnChapters([long('First', 120), long('Second', 240)]), async (app) => {
      await app.click('.rich-prose');
      press(app, 'ctrl+End');
      await app.waitFor(() => document.querySelector('.page-scroll').scrollTop > 1000, { message: 'the end of the first chapter in view' });

      for (const [index, heading] of [
        [1, 'Chapter 2'],
        [0, 'Chapter 1'],
      ]) {
        await openSidebar(app);
        await app.click((await app.findAll('.chapter-link'))[index]);
        await waitUntil(() => app.execute((text) => document.querySelector('.chapter-opening h1').textContent === text, heading), {
          message: `${heading} to open`,
        });
        await settled(app);
        const view = await app.execute(() => {
          const scroller = document.querySelector('.page-scroll').getBoundingClientRect();
          const inView = (rect) => rect.bottom > scroller.top && rect.top < scroller.bottom;
          const selection = getSelection();
          const caret = selection.rangeCount ? selection.getRangeAt(0).getBoundingClientRect() : null;
          return {
            heading: inView(document.querySelector('.chapter-opening h1').getBoundingClientRect()),
            caret: caret !== null && document.activeElement.closest('.manuscript') !== null && inView(caret),
          };
        });
        assert.ok(view.heading || view.caret, `${heading} opens in view: ${JSON.stringify(view)}`);
      }
    });
  });
});

describe('the smallest window', () => {
  it('shows the coach’s failure with "Retry question" above the question box', () =>
    withApp(launchOnNewBook(), async (app) => {
      await atSmallestWindow(app);
      await app.click('.coach-toggle');
      await app.click('.support-choices .support-choice:first-child');
      await app.type('.feedback-composer textarea', 'How do I open a chapter?');
      await app.click('.feedback-composer-footer button');
      await app.find('.coach-error button');
      await screenshot(app, 'smallest-coach-failure.png');
      const box = await app.execute(() => {
        const rect = (css) => document.querySelector(css).getBoundingClientRect();
        const [conversation, failure, composer] = [rect('.feedback-conversation'), rect('.coach-error'), rect('.feedback-composer')];
        return {
          height: conversation.height,
          failureShown: failure.top >= conversation.top && failure.bottom <= conversation.bottom,
          aboveComposer: conversation.bottom <= composer.top,
        };
      });
      assert.deepEqual({ failureShown: box.failureShown, aboveComposer: box.aboveComposer }, { failureShown: true, aboveComposer: true }, `a conversation ${box.height} px tall`);
    }));

  it('keeps the sidebar’s “⋯” buttons clear of its scroll bar and the first “Restore” ring whole', () =>
    withApp(
      launchOnChapters(
        Array.from({ length: 14 }, (_, i) => `Chapter text ${i + 1}.`),
        { deleted: ['The Carpet-Bag', 'The Spouter-Inn', 'The Counterpane'] },
      ),
      async (app) => {
        await atSmallestWindow(app);
        await openSidebar(app);
        await app.execute(() => document.querySelector('.chapter-list').scrollTo(0, 10000));
        await app.execute(() => [...document.querySelectorAll('.chapter-more')].at(-1).focus());
        await screenshot(app, 'smallest-sidebar.png');
        const sidebar = await app.execute(() => {
          const list = document.querySelector('.chapter-list');
          const box = list.getBoundingClientRect();
          // An overlay scroll bar takes no layout room: keep the buttons out of the strip it is drawn in.
          const scrollBarLeft = box.right - Math.max(list.offsetWidth - list.clientWidth, 12);
          const rights = [...list.querySelectorAll('.chapter-more')].map((button) => button.getBoundingClientRect().right);
          return { scrolls: list.scrollHeight > list.clientHeight, scrollBarLeft, rightmost: Math.max(...rights) };
        });
        assert.ok(sidebar.scrolls, 'the chapter list scrolls at this size');
        assert.ok(sidebar.rightmost <= sidebar.scrollBarLeft, JSON.stringify(sidebar));

        await focusControl(app, 'Recently deleted (3)', '.sidebar');
        press(app, 'Return');
        await app.find('dialog.book-dialog[open]');
        await waitForFocus(app, 'Restore The Carpet-Bag');
        await screenshot(app, 'smallest-recently-deleted.png');
        const ring = await app.execute(() => {
          const button = document.querySelector('.deleted-list button');
          const style = getComputedStyle(button);
          const reach = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
          const box = button.getBoundingClientRect();
          const clip = document.querySelector('.deleted-list').getBoundingClientRect();
          return {
            visible: button.matches(':focus-visible') && style.outlineStyle !== 'none',
            inside: box.top - reach >= clip.top && box.right + reach <= clip.right && box.left - reach >= clip.left,
          };
        });
        assert.deepEqual(ring, { visible: true, inside: true });
      },
    ));
});
