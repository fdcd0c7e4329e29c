// The keyboard and the application menu in the real window, with real X key events: undo and
// redo in every text field, Quit, and a close that comes right behind the writer's typing.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { endedAfterAll, launchApp, launchOnChapter, savedChapter, setImmutable, waitUntil } from './harness.mjs';
import { chooseFromMenu, keyboard } from './tools/windowInput.mjs';

const RICH = '.rich-prose';
const SOURCE = '.source-prose';
const TITLE = 'input.chapter-title';
const TABLE = '| Ship | Captain |\n| --- | --- |\n| Pequod | Ahab |';

const track = endedAfterAll();

const valueOf = (app, css) => app.execute((selector) => document.querySelector(selector).value, css);
const richText = (app) => app.execute((css) => document.querySelector(css).innerText.trim(), RICH);

async function shows(read, expected, what) {
  let last;
  await waitUntil(async () => (last = await read()) === expected, { message: `${what} to read ${JSON.stringify(expected)}` })
    .catch((error) => assert.fail(`${error.message}; it reads ${JSON.stringify(last)}`));
}

const savedBookWhen = (app, check, message) => waitUntil(() => {
  const book = app.savedBook();
  return book && check(book) ? book : null;
}, { timeout: 15000, message });

async function openScribbles(app) {
  await app.click('.coach-toggle');
  const choice = await app.execute(() =>
    [...document.querySelectorAll('.support-choice')].find((button) => button.querySelector('strong')?.textContent === 'Scribbles'),
  );
  await app.click(choice);
  return app.find('textarea[aria-label="Chapter scribbles"]');
}

describe('undo and redo reach every text field', () => {
  it('Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in the source editor change the text on screen and on disk', async () => {
    const app = await track(launchOnChapter(TABLE));
    await app.click(SOURCE);
    const keys = keyboard(app);
    keys.press('ctrl+a');
    keys.type('x');
    await savedChapter(app, (text) => text.trim() === 'x', 'the one letter on disk');
    const steps = [['ctrl+z', TABLE], ['ctrl+shift+z', 'x'], ['ctrl+z', TABLE], ['ctrl+y', 'x'], ['ctrl+z', TABLE]];
    for (const [key, expected] of steps) {
      keys.press(key);
      await shows(() => valueOf(app, SOURCE), expected, `the source editor after ${key}`);
    }
    await savedChapter(app, (text) => text.trim() === TABLE, 'the table back on disk');
    for (const [item, expected] of [['redo', 'x'], ['undo', TABLE]]) {
      await chooseFromMenu(app, 'edit', item);
      await shows(() => valueOf(app, SOURCE), expected, `the source editor after Edit › ${item}`);
    }
  });

  it('Ctrl+Z in the chapter title and in a scribble restores their text on screen and on disk', async () => {
    const app = await track(launchApp());
    await app.find(RICH);
    const fields = [
      [TITLE, () => app.find(TITLE), (book) => book.chapters.find((chapter) => chapter.id === book.activeId).title],
      ['the chapter scribble', () => openScribbles(app), (book) => book.notes.chapterScribbles?.[book.activeId] ?? ''],
    ];
    for (const [name, open, stored] of fields) {
      const field = await open();
      await app.click(field);
      const keys = keyboard(app);
      const read = () => app.execute((element) => element.value, field);
      keys.type('Loomings');
      await savedBookWhen(app, (book) => stored(book).includes('Loomings'), `${name} on disk`);
      keys.press('ctrl+a');
      keys.type('X');
      await savedBookWhen(app, (book) => !stored(book).includes('Loomings'), `${name} replaced on disk`);
      keys.press('ctrl+z');
      await shows(read, 'Loomings', name);
      await savedBookWhen(app, (book) => stored(book).includes('Loomings'), `${name} restored on disk`);
    }
  });

  it('Ctrl+Z in the rich editor undoes once, and with nothing left to undo changes nothing', async () => {
    const app = await track(launchApp());
    await app.click(RICH);
    const keys = keyboard(app);
    // The editor's history puts typing more than half a second apart into separate steps.
    for (const [words, shown] of [['First words.', 'First words.'], [' Second words.', 'First words. Second words.']]) {
      keys.type(words);
      await shows(() => richText(app), shown, 'the rich editor');
      await sleep(800);
    }
    const steps = [['ctrl+z', 'First words.'], ['ctrl+z', ''], ['ctrl+z', ''], ['ctrl+shift+z', 'First words.'], ['ctrl+y', 'First words. Second words.']];
    for (const [key, expected] of steps) {
      keys.press(key);
      // Time for a key that must change nothing to show what it changed.
      await sleep(300);
      await shows(() => richText(app), expected, `the rich editor after ${key}`);
    }
    await savedChapter(app, (text) => text.trim() === 'First words. Second words.', 'the redone text on disk');
  });
});

describe('quitting keeps every key typed before it', () => {
  it('Ctrl+Q right after typing saves the text, then quits with status 0', async () => {
    const app = await track(launchApp());
    await app.click(RICH);
    const keys = keyboard(app);
    keys.type('Typed just before quitting.');
    keys.press('ctrl+q');
    assert.equal(await app.exitStatus({ timeout: 20000 }), 0);
    const book = app.savedBook();
    assert.equal(app.chapterFile(book.activeId).trim(), 'Typed just before quitting.');
  });

  it('Quit keeps the window open with the banner while the save fails, and quits once it succeeds', async () => {
    const app = await track(launchApp());
    await app.click(RICH);
    keyboard(app).type('Words that cannot be stored yet.');
    setImmutable(app.manuscriptDir, true);
    try {
      keyboard(app).press('ctrl+q');
      await app.find('.error-banner');
      await sleep(500);
      assert.equal(app.isRunning(), true);
    } finally {
      setImmutable(app.manuscriptDir, false);
    }
    await chooseFromMenu(app, 'application', 'quit');
    assert.equal(await app.exitStatus({ timeout: 20000 }), 0);
    assert.equal(app.chapterFile(app.savedBook().activeId).trim(), 'Words that cannot be stored yet.');
  });

  it('a close sent at once after fast typing stores every key', async () => {
    for (const text of ['Call me Ishmael, first SECOND', 'Some years ago never mind how long']) {
      const app = await track(launchApp());
      await app.click(RICH);
      const window = app.windowId();
      keyboard(app).type(text, 2);
      app.requestClose(window);
      assert.equal(await app.exitStatus({ timeout: 20000 }), 0);
      const book = app.savedBook();
      assert.equal(app.chapterFile(book.activeId).trim(), text);
    }
  });

  it('words typed while a long save holds the shell, and a close soon after, are all stored', async () => {
    // Thirty megabytes of notes make each save hold the shell's main thread for a second or more.
    const seeded = await launchApp();
    try {
      await seeded.find(RICH);
      const stored = await seeded.executeAsync(async () => {
        const bridge = window.__tessalineBridge;
        const book = await bridge.invoke('load_book', '{}');
        book.notes.plot = 'The whale, the sea, the ship. '.repeat(1_000_000);
        const saved = await bridge.invoke('save_book', JSON.stringify({ book }));
        return saved.revision;
      });
      assert.equal(stored.ok, true, stored.error);
    } finally {
      await seeded.dispose({ keepHome: true });
    }
    const { root } = seeded;
    const closeDelays = [150, 600];
    for (const [run, closeAfter] of closeDelays.entries()) {
      const app = await launchApp({ root });
      try {
        await app.click(RICH);
        const window = app.windowId();
        const keys = keyboard(app);
        const before = app.chapterFile(app.savedBook().activeId).trim();
        keys.press('ctrl+End', 'Return');
        keys.type(`Before the save ${closeAfter}.`);
        // The save starts 800 ms after the last key; the next words come while it writes.
        await waitUntil(() => existsSync(join(app.manuscriptDir, 'pending')), { interval: 10, message: 'the save to start' });
        keys.type(` During the save ${closeAfter}.`);
        await sleep(closeAfter);
        app.requestClose(window);
        assert.equal(await app.exitStatus({ timeout: 30000 }), 0);
        const saved = app.chapterFile(app.savedBook().activeId).trim();
        const typed = `Before the save ${closeAfter}. During the save ${closeAfter}.`;
        assert.ok(saved.startsWith(before) && saved.endsWith(typed), `closed ${closeAfter} ms after the words: ${saved}`);
      } finally {
        // The library stays for the next run; the last one removes it.
        await app.dispose({ keepHome: run < closeDelays.length - 1 });
      }
    }
  });
});
