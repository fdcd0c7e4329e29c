// The writing workspace in the real window: first start, the persistence loop's triggers,
// a failing save and its retry, closing the window, the source editor and cursor memory.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { describe, it } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { Keys, setImmutable, waitUntil, withApp } from './harness.mjs';

const EDITOR = '.rich-prose';

function activeChapterId(app) {
  return app.savedBook().activeId;
}

/** Waits until the saved open chapter's Markdown file holds `text`. */
function savedActiveText(app, text, options = {}) {
  return waitUntil(
    () => {
      const book = app.savedBook();
      return book && app.chapterFile(book.activeId).includes(text);
    },
    { message: `the saved chapter to hold ${JSON.stringify(text)}`, ...options },
  );
}

// The page's own rendering of an element's text (WebDriver's text skips clipped elements).
function textOf(app, css) {
  return app.execute((selector) => document.querySelector(selector).innerText, css);
}

const statusLine = (app) => app.execute(() => document.querySelector('.writing-pane > [role=status]').textContent);

async function typeInEditor(app, text) {
  await app.click(EDITOR);
  await app.type(EDITOR, text);
}

/** Stops the 800 ms save timer, so only the trigger under test can save. */
function withoutSaveTimer(app) {
  return app.execute(() => {
    const original = window.setTimeout;
    window.setTimeout = (handler, delay, ...rest) => (delay === 800 ? 0 : original(handler, delay, ...rest));
  });
}

/** Stores `change(book)` as the next revision, then runs `body` on the application opened afresh on it. */
async function reopenWith(app, change, body) {
  const stored = await app.invoke('load_book');
  const saved = await app.invoke('save_book', { book: change(stored.value) });
  assert.equal(saved.ok, true, saved.error);
  await app.dispose({ keepHome: true });
  return withApp({ root: app.root }, async (reopened) => {
    await reopened.find('.chapter-opening');
    return body(reopened);
  });
}

describe('first start', () => {
  it('creates "Untitled book" with "Chapter 1" as revision 1', () =>
    withApp({}, async (app) => {
      await app.find(EDITOR);
      assert.equal(await textOf(app, '.quiet-book-title'), 'Untitled book');
      assert.equal(await textOf(app, '.chapter-opening h1'), 'Chapter 1');
      assert.deepEqual(app.revisions(), [1]);
      const book = app.savedBook();
      assert.equal(book.title, 'Untitled book');
      assert.deepEqual(book.chapters.map((c) => c.title), ['Chapter 1']);
      assert.equal(app.chapterFile(book.activeId), '');
      assert.equal(await statusLine(app), 'Saved on this Mac');
    }));
});

describe('saving', () => {
  it('saves 800 ms after the last key, into the chapter’s Markdown file', () =>
    withApp({}, async (app) => {
      await typeInEditor(app, 'Call me Ishmael.');
      const typedAt = Date.now();
      await savedActiveText(app, 'Call me Ishmael.');
      assert.ok(Date.now() - typedAt >= 700, 'saved before the pause after typing');
      assert.equal(app.chapterFile(activeChapterId(app)).trim(), 'Call me Ishmael.');
    }));

  it('keeps text typed during a save and saves it again at once', () =>
    withApp({}, async (app) => {
      await typeInEditor(app, 'First words.');
      await savedActiveText(app, 'First words.');
      const revision = app.currentRevision();
      // With no timer left, only the loop's own follow-up can store the later words. The
      // shortcut starts a save; the insertion lands before its reply can arrive.
      await withoutSaveTimer(app);
      await app.execute(() => {
        const editor = document.querySelector('.rich-prose');
        editor.focus();
        document.execCommand('insertText', false, ' More');
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 's', ctrlKey: true, cancelable: true }));
        document.execCommand('insertText', false, ' and more.');
      });
      await savedActiveText(app, 'First words. More and more.');
      assert.equal(app.currentRevision(), revision + 2);
      assert.doesNotMatch(app.chapterFile(activeChapterId(app), revision + 1), /and more/);
      assert.match(await textOf(app, EDITOR), /First words\. More and more\./);
    }));

  it('saves on Ctrl+S and when the window loses focus', () =>
    withApp({}, async (app) => {
      await app.find(EDITOR);
      await withoutSaveTimer(app);
      await typeInEditor(app, 'Saved by shortcut.');
      await sleep(1000);
      assert.equal(app.chapterFile(activeChapterId(app)), '');
      await app.chord(Keys.CONTROL, 's');
      await savedActiveText(app, 'Saved by shortcut.');

      await app.type(EDITOR, ' Saved on blur.');
      const other = spawn('xmessage', ['-name', 'other', 'other window'], { env: app.env(), stdio: 'ignore' });
      try {
        const otherId = await waitUntil(() => app.xdotool('search', '--onlyvisible', '--name', '^other$').split('\n')[0], {
          message: 'the other window',
        });
        app.xdotool('windowfocus', '--sync', otherId);
        await savedActiveText(app, 'Saved on blur.');
      } finally {
        other.kill();
      }
    }));

  it('shows a failing save with the core’s text and keeps everything typed for "Retry saving"', () =>
    withApp({}, async (app) => {
      await typeInEditor(app, 'Kept safe.');
      await savedActiveText(app, 'Kept safe.');
      const revision = app.currentRevision();
      setImmutable(app.manuscriptDir, true);
      try {
        await app.type(EDITOR, ' Not yet saved.');
        await app.find('.error-banner');
        const bannerText = await textOf(app, '.error-banner');
        assert.match(bannerText, /Your latest changes may not be saved\./);
        assert.match(bannerText, /\(os error \d+\)/);
        assert.match(bannerText, /Keep this window open and copy your text somewhere safe\./);
        assert.equal(
          await statusLine(app),
          'Not saved. Keep this window open.',
        );
        await app.type(EDITOR, ' Still typing.');
        await sleep(1000);
      } finally {
        setImmutable(app.manuscriptDir, false);
      }
      assert.equal(app.currentRevision(), revision);
      await app.click('.error-banner button');
      await savedActiveText(app, 'Kept safe. Not yet saved. Still typing.');
      await waitUntil(async () => !(await app.exists('.error-banner')), { message: 'the banner to go' });
    }));
});

describe('chapters and books', () => {
  const secondBook = {
    notes: { characters: [], plot: '' },
    id: 'second-book',
    title: 'Second book',
    chapters: [{ id: 'second-1', title: 'Chapter 1', content: 'Another story.' }],
    activeId: 'second-1',
    deletedChapters: [],
  };

  it('saves a new chapter, a chapter switch and a book switch', () =>
    withApp({}, async (first) => {
      await first.find(EDITOR);
      await reopenWith(first, (book) => ({ ...book, otherBooks: [secondBook] }), async (app) => {
        const firstChapter = activeChapterId(app);

        await app.click('.navigation-toggle');
        await app.click('.new-chapter');
        assert.equal(await textOf(app, '.chapter-opening h1'), 'Chapter 2');
        await typeInEditor(app, 'A second chapter.');
        await savedActiveText(app, 'A second chapter.');
        const saved = app.savedBook();
        assert.deepEqual(saved.chapters.map((c) => c.title), ['Chapter 1', 'Chapter 2']);
        assert.notEqual(saved.activeId, firstChapter);

        await app.click('.navigation-toggle');
        await app.click('.chapter-row:first-child .chapter-link');
        await waitUntil(() => activeChapterId(app) === firstChapter, { message: 'the chapter switch to be saved' });

        await app.click('.navigation-toggle');
        await app.click('.context-toggle');
        await app.click('.context-menu .menu-action');
        await waitUntil(() => app.savedBook().id === 'second-book', { message: 'the book switch to be saved' });
        // The page shows the book once the core's answer reaches it, a moment after the file is in place.
        await waitUntil(async () => (await textOf(app, '.quiet-book-title')) === 'Second book', {
          message: 'the second book to be shown',
        });
        assert.match(await textOf(app, EDITOR), /Another story\./);
        assert.deepEqual(app.savedBook().otherBooks.map((b) => b.title), ['Untitled book']);
      });
    }));

  it('formats the selection from the Formatting sub-page and saves the Markdown', () =>
    withApp({}, async (app) => {
      await typeInEditor(app, 'Call me Ishmael.');
      await app.execute(() => {
        const text = document.querySelector('.rich-prose p').firstChild;
        const range = document.createRange();
        range.setStart(text, 8);
        range.setEnd(text, 15);
        window.getSelection().removeAllRanges();
        window.getSelection().addRange(range);
      });
      await app.click('.coach-toggle');
      await app.click('.support-choice:last-child');
      const bold = await app.execute(() =>
        [...document.querySelectorAll('.support-format button')].find((button) => button.textContent === 'Bold'),
      );
      await app.click(bold);
      await savedActiveText(app, 'Call me **Ishmael**.');
    }));

  it('opens a chapter holding a table in the source editor with its notice', () =>
    withApp({}, async (first) => {
      await first.find(EDITOR);
      const table = '| Ship | Captain |\n| --- | --- |\n| Pequod | Ahab |\n';
      const withTable = (book) => ({ ...book, chapters: book.chapters.map((c) => ({ ...c, content: table })) });
      await reopenWith(first, withTable, async (app) => {
        assert.equal(
          await textOf(app, '.source-notice'),
          'This chapter contains formatting Marlowen cannot display yet. Its Markdown is shown here so you can keep editing without losing it.',
        );
        assert.equal(await app.execute(() => document.querySelector('.source-prose').value), table);
        assert.equal(await app.exists(EDITOR), false);
      });
    }));

  it('offers Formatting only while the rich editor, which can apply it, is open', () =>
    withApp({}, async (first) => {
      await first.find(EDITOR);
      const supportChoices = async (app) => {
        await app.click('.coach-toggle');
        await app.find('.support-choices');
        const names = await app.execute(() => [...document.querySelectorAll('.support-choice strong')].map((name) => name.textContent));
        await app.click('.coach-toggle');
        return names;
      };
      const withTable = (book) => ({ ...book, chapters: book.chapters.map((c) => ({ ...c, content: '| Ship |\n| --- |\n' })) });
      await reopenWith(first, withTable, async (app) => {
        assert.deepEqual(await supportChoices(app), ['Ask', 'Scribbles']);
        await app.click('.source-prose');
        await app.chord(Keys.CONTROL, 'a');
        await app.type('.source-prose', 'Call me Ishmael.');
        await savedActiveText(app, 'Call me Ishmael.');
        assert.deepEqual(await supportChoices(app), ['Ask', 'Scribbles']);
        await reopenWith(app, (book) => book, async (rich) => {
          await rich.find(EDITOR);
          assert.deepEqual(await supportChoices(rich), ['Ask', 'Scribbles', 'Formatting']);
        });
      });
    }));

  it('restores the cursor after reopening', () =>
    withApp({}, async (first) => {
      await typeInEditor(first, 'Hello wide world');
      await savedActiveText(first, 'Hello wide world');
      await first.execute(() => {
        const range = document.createRange();
        range.setStart(document.querySelector('.rich-prose p').firstChild, 5);
        range.collapse(true);
        window.getSelection().removeAllRanges();
        window.getSelection().addRange(range);
      });
      await first.waitFor(() => Object.keys(localStorage).some((key) => key.startsWith('marlowen:rich-cursor:')), {
        message: 'the cursor to be remembered',
      });
      await reopenWith(first, (book) => book, async (app) => {
        const caret = await app.waitFor(() => {
          const selection = window.getSelection();
          return selection.rangeCount && document.activeElement?.classList.contains('rich-prose')
            ? [selection.anchorNode.textContent, selection.anchorOffset]
            : null;
        });
        assert.deepEqual(caret, ['Hello wide world', 5]);
      });
    }));
});

describe('closing the window', () => {
  it('saves and quits with status 0', () =>
    withApp({}, async (app) => {
      await withoutSaveTimer(app);
      await typeInEditor(app, 'Last words before closing.');
      app.requestClose();
      assert.equal(await app.exitStatus(), 0);
      await savedActiveText(app, 'Last words before closing.', { timeout: 1000 });
    }));

  it('stays open when the save fails', () =>
    withApp({}, async (app) => {
      await app.find(EDITOR);
      await withoutSaveTimer(app);
      await typeInEditor(app, 'Unsaved words.');
      setImmutable(app.manuscriptDir, true);
      try {
        app.requestClose();
        await app.find('.error-banner');
        await sleep(500);
        assert.equal(app.isRunning(), true);
        assert.match(await textOf(app, EDITOR), /Unsaved words\./);
      } finally {
        setImmutable(app.manuscriptDir, false);
      }
    }));
});
