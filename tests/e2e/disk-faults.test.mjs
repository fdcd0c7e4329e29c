// The manuscript folder under faults of the disk, in the real window: a chapter file that is a
// named pipe, and a save past the file-size limit.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { launchApp, waitUntil } from './harness.mjs';

const EDITOR = '.rich-prose';

/** Stores `change(book)` from a first run and answers the folder a second run reopens. */
async function storedBy(change) {
  const first = await launchApp();
  try {
    await first.find(EDITOR);
    const saved = await first.invoke('save_book', { book: change((await first.invoke('load_book')).value) });
    assert.equal(saved.ok, true, saved.error);
    return { root: first.root, book: saved.value, revisionDir: first.revisionDir() };
  } finally {
    await first.dispose({ keepHome: true });
  }
}

const shownText = (app, css) => app.execute((selector) => document.querySelector(selector)?.textContent ?? null, css);

test('a chapter file that is a named pipe fails the opening page with its text, and the window still closes', async () => {
  const { root, book, revisionDir } = await storedBy((book) => book);
  const chapterFile = join(revisionDir, `${book.activeId}.md`);
  rmSync(chapterFile);
  execFileSync('mkfifo', [chapterFile]);

  const app = await launchApp({ root });
  try {
    await app.find('.opening [role="alert"]');
    assert.equal(await shownText(app, '.opening h1'), 'Your book could not be opened.');
    assert.equal(await shownText(app, '.opening [role="alert"]'), 'No such device (os error 19)');
    assert.equal(await app.exists('.opening button'), true);
    app.requestClose();
    assert.equal(await app.exitStatus(), 0);
  } finally {
    await app.dispose();
  }
});

// A paste as the web view delivers it, with only plain text on the clipboard.
function paste(app, text) {
  return app.execute((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
    document.querySelector('.rich-prose').dispatchEvent(event);
  }, text);
}

test('a save past the file-size limit shows its failure in the banner and keeps the text', async () => {
  // The limit is set on the running application alone, and above what it needs to show the
  // window: the web view draws through files of its own. A character of three bytes on disk
  // keeps the paste that passes the limit short.
  const limit = 4 * 1024 * 1024;
  const setLimit = (app, bytes) => execFileSync('prlimit', [`--pid=${app.pid}`, `--fsize=${bytes}:`]);
  const longText = '海'.repeat(1_500_000);
  const app = await launchApp();
  try {
    await app.find(EDITOR);
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });
    setLimit(app, limit);
    await app.click(EDITOR);
    await app.keys('Call me Ishmael. ');
    await paste(app, longText);
    await app.find('.error-banner', { timeout: 30000 });
    assert.equal(await shownText(app, '.error-banner p'), 'File too large (os error 27)');
    assert.equal(await shownText(app, '.writing-pane > [role=status]'), 'Not saved. Keep this window open.');
    assert.equal(app.isRunning(), true);
    const kept = `Call me Ishmael. ${longText}`;
    assert.equal(await shownText(app, EDITOR), kept);

    setLimit(app, 'unlimited');
    await app.click('.error-banner button');
    await waitUntil(() => app.chapterFile(app.savedBook().activeId) === kept, {
      timeout: 30000,
      message: 'the kept text to be saved once the limit is lifted',
    });
  } finally {
    await app.dispose();
  }
});
