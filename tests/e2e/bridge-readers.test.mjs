// The bridge's readers in the real window: a chapter holding a lone UTF-16 surrogate is
// saved (the stored text holds U+FFFD in its place), and an argument text the core cannot
// read is answered with the reader's own message, naming the argument and its place.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { endedAfterAll, launchOnChapter, waitUntil } from './harness.mjs';

const RICH = '.rich-prose';

const track = endedAfterAll();

async function openOn(markdown) {
  const app = await track(launchOnChapter(markdown));
  await app.find(RICH);
  return app;
}

describe('bridge readers', () => {
  it('saves a chapter holding a lone surrogate, with U+FFFD in its place', async () => {
    const app = await openOn('Call me');
    const before = app.currentRevision();
    // Built in the page: a lone surrogate cannot travel through WebDriver's own JSON.
    const pasted = await app.execute((css) => {
      const editor = document.querySelector(css);
      editor.focus();
      const data = new DataTransfer();
      data.setData('text/plain', ` Ishmael ${String.fromCharCode(0xd800)} and ${String.fromCharCode(0xdc00)}.`);
      const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
      editor.dispatchEvent(event);
      return event.defaultPrevented;
    }, RICH);
    assert.equal(pasted, true);
    const saved = await waitUntil(
      () => {
        if (app.currentRevision() === before) return null;
        const book = app.savedBook();
        const text = app.chapterFile(book.activeId);
        return text.includes('Ishmael') ? text : null;
      },
      { message: 'the chapter to be saved' },
    );
    assert.match(saved, /Ishmael \uFFFD and \uFFFD\./);
    assert.equal(await app.exists('[role="alert"]'), false, 'no error is shown');
  });

  it('answers an unreadable argument text with the reader message and its place', async () => {
    const app = await openOn('Call me');
    const before = app.revisions();
    const send = (argsText) =>
      app.executeAsync((text) => window.__tessalineBridge.invoke('save_book', text), argsText);
    const prefix = 'invalid args `book` for command `save_book`: ';
    const cases = [
      ['{"book":{"title":"\\ud800"}}', 'unexpected end of hex escape at line 1 column 25'],
      ['{"book":{"title":"t"}} x', 'trailing characters at line 1 column 24'],
      ['{"book":{"title":"t"},"book":]}', 'expected value at line 1 column 30'],
    ];
    for (const [argsText, fault] of cases) {
      assert.deepEqual(await send(argsText), { ok: false, error: prefix + fault }, argsText);
    }
    assert.deepEqual(app.revisions(), before, 'nothing was stored');
  });
});
