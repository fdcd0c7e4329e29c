// The bridge's readers in the real window: a chapter holding a lone UTF-16 surrogate is
// saved (the stored text holds U+FFFD in its place), and an argument text the core cannot
// read is answered with the reader's own message, naming the argument and its place. A request
// carrying a file's bytes goes as a body, in its turn among the others, and a body that is no
// request of this window is refused.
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

  it('sends a file\'s bytes as a body, answered before the requests made after it', async () => {
    const app = await openOn('Call me');
    const result = await app.executeAsync(async () => {
      const bridge = window.__tessalineBridge;
      const current = await bridge.invoke('load_book', '{}');
      const book = { ...current, id: 'imported', title: 'Imported', otherBooks: [...(current.otherBooks ?? [])] };
      const text = new TextEncoder().encode(
        JSON.stringify({ fileName: 'story.txt', source: [...new TextEncoder().encode('Call me Ishmael.')], book }),
      );
      // The envelope is written in the room left before the arguments.
      const room = 256;
      const bytes = new Uint8Array(room + text.length + 4);
      bytes.set(text, room);
      const order = [];
      const imported = bridge.invoke('import_book', { bytes, start: room, end: room + text.length, asBody: true });
      const loaded = bridge.invoke('load_book', '{}');
      imported.then(() => order.push('import'));
      loaded.then(() => order.push('load'));
      const [stored, read] = await Promise.all([imported, loaded]);
      return { order, stored: [stored.id, stored.revision], read: [read.id, read.revision] };
    });
    assert.equal(result.ok, true, result.error);
    assert.deepEqual(result.value.order, ['import', 'load']);
    assert.equal(result.value.stored[0], 'imported');
    assert.deepEqual(result.value.read, result.value.stored, 'the later request saw the imported book');
  });

  it('refuses a body that is not a request of this window', async () => {
    const app = await openOn('Call me');
    const before = app.revisions();
    const post = (path, body, headers = {}) =>
      app.executeAsync(
        (where, text, sent) =>
          fetch(`tessaline://localhost${where}`, { method: 'POST', body: text, headers: sent }).then(
            (response) => response.text(),
            () => 'no answer',
          ),
        path,
        body,
        headers,
      );
    const wrongKey = '0"The request does not carry this window\'s invoke key."';
    const cases = [
      // The key travels in a header, and is checked before the body is read.
      ['/invoke', '{"cmd":"load_book","key":"guessed","args":{}}', {}, wrongKey],
      ['/invoke', '{"cmd":"load_book","args":{}}', { 'Tessaline-Invoke-Key': 'guessed' }, wrongKey],
      ['/invoke', '', {}, wrongKey],
      ['/index.html', '{"cmd":"load_book","args":{}}', {}, 'no answer'],
    ];
    for (const [path, body, headers, answer] of cases) {
      assert.deepEqual(await post(path, body, headers), { ok: true, value: answer }, `${path} ${body}`);
    }
    // With this window's key, through the bridge: arguments as bytes, sent as the body.
    const sent = await app.executeAsync(async () => {
      const bridge = window.__tessalineBridge;
      const asBody = (bytes) => bridge.invoke('load_book', { bytes, start: 0, end: bytes.length, asBody: true }).catch((error) => error);
      // One byte beyond the largest import the page makes: a 10 MiB manuscript, its book and envelope.
      const largest = 4 * 10_485_760 + 2 + 6 * 10_485_760 + 4096;
      return [await asBody(new TextEncoder().encode('{"x":"\u0000"}')), await asBody(new Uint8Array(largest + 1).fill(0x20))];
    });
    assert.deepEqual(sent, { ok: true, value: ['The request is not a command.', 'The request is larger than any the page sends.'] });
    assert.deepEqual(app.revisions(), before, 'nothing was stored');
  });
});
