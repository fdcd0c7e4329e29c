// Input in the chapter editor in the real window: a paste of white space in the rich editor, Ctrl+Home
// pressed as the editor takes the focus, and where the caret stands after a proofreading
// replacement and its undo and redo in the source editor.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { endedAfterAll, Keys, launchApp, launchOnChapter, savedChapter, waitUntil } from './harness.mjs';

const RICH = '.rich-prose';
const SOURCE = '.source-prose';
const TABLE = '| Ship | Captain |\n| --- | --- |\n| Pequod | Ahab |';
const SHOTS = process.env.TESSALINE_SCREENSHOTS;

const track = endedAfterAll();
const launch = (options) => track(launchApp(options));
/** Opens the application afresh on a book whose open chapter holds `markdown`. */
const openOn = (markdown) => track(launchOnChapter(markdown));

const blocks = (app) =>
  app.execute((css) => [...document.querySelector(css).children].map((node) => `${node.tagName}:${node.textContent}`), RICH);

// A paste as the web view delivers it, with only plain text on the clipboard.
function paste(app, text) {
  return app.execute(
    (css, plain) => {
      const data = new DataTransfer();
      data.setData('text/plain', plain);
      const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
      document.querySelector(css).dispatchEvent(event);
      return event.defaultPrevented;
    },
    RICH,
    text,
  );
}

const caret = (app) => app.execute((css) => [document.querySelector(css).selectionStart, document.querySelector(css).selectionEnd], SOURCE);

// A real click at the middle of the source editor's mark for `word`, which lies under the text
// area in the same text metrics, so the caret lands inside the word.
async function clickSourceMark(app, word) {
  const [x, y] = await waitUntil(
    () =>
      app.execute((text) => {
        const mark = [...document.querySelectorAll('.source-highlight-layer .proof-spelling')].find((span) => span.textContent === text);
        const box = mark?.getBoundingClientRect();
        return box ? [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)] : null;
      }, word),
    { timeout: 15000, message: `the mark on ${word}` },
  );
  const actions = [
    { type: 'pointerMove', origin: 'viewport', x, y },
    { type: 'pointerDown', button: 0 },
    { type: 'pointerUp', button: 0 },
  ];
  await app.session('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  await app.session('DELETE', '/actions');
}

async function replaceFromPopup(app, word, replacement) {
  await clickSourceMark(app, word);
  await app.click(`.proof-popup [aria-label="Replace with ${replacement}"]`);
  await waitUntil(async () => !(await app.exists('.proof-popup')), { message: 'the popup to close' });
}

describe('chapter editor input', () => {
  it('pastes white space as it was copied and keeps it through a reopening', async () => {
    let app = await openOn('Call me Ishmael.');
    await app.find(RICH);
    await app.execute((css) => document.querySelector(css).editor.commands.focus(5), RICH);
    for (const text of [' ', '\t', '\u00a0', '\n']) assert.equal(await paste(app, text), true, JSON.stringify(text));
    const expected = ['P:Call \t\u00a0', 'P: me Ishmael.'];
    assert.deepEqual(await blocks(app), expected);

    const saved = await savedChapter(app, (text) => text !== 'Call me Ishmael.', 'the paste to be saved');
    // The writer may store a tab and a no-break space as references; the reopening below reads them.
    assert.match(saved, /^Call (?:\t|&#9;)(?:\u00a0|&nbsp;|&#160;)\n\n.*me Ishmael\.$/);
    await app.dispose({ keepHome: true });
    app = await launch({ root: app.root });
    await app.find(RICH);
    assert.deepEqual(await blocks(app), expected);
  });

  it('types the next key at the replaced word after a replacement, its undo and its redo in the source editor', async () => {
    const app = await openOn(`${TABLE}\n\nCall me Ishmal. Some yeers ago.`);
    await app.find(SOURCE);
    const at = TABLE.length + 2;

    await replaceFromPopup(app, 'Ishmal', 'Ishmael');
    assert.deepEqual(await caret(app), [at + 15, at + 15]);
    await app.keys(',');
    await savedChapter(app, (text) => text.includes('Ishmael,.'), 'the key typed after the replacement');
    if (SHOTS) await app.screenshot(`${SHOTS}/source-after-replacement.png`);

    await replaceFromPopup(app, 'yeers', 'years');
    assert.deepEqual(await caret(app), [at + 28, at + 28]);
    await app.chord(Keys.CONTROL, 'z');
    await savedChapter(app, (text) => text.includes('yeers'), 'the undo');
    assert.deepEqual(await caret(app), [at + 28, at + 28]);
    await app.chord(Keys.CONTROL, Keys.SHIFT, 'z');
    await savedChapter(app, (text) => text.includes('years'), 'the redo');
    await app.keys('!');
    const saved = await savedChapter(app, (text) => text.includes('!'), 'the key typed after the redo');
    assert.equal(saved, `${TABLE}\n\nCall me Ishmael,. Some years! ago.`);
  });

  it('goes to the start of the chapter on Ctrl+Home pressed as the editor takes the focus', async () => {
    const app = await openOn('Call me Ishmael.\n\nSome years ago.');
    await app.click(RICH);
    assert.equal(await app.execute((css) => document.activeElement === document.querySelector(css), RICH), true);
    // The window takes the focus, as when the writer comes back to it, and the keys follow at once.
    app.xdotool('windowfocus', '--sync', app.windowId());
    app.xdotool('key', '--clearmodifiers', 'ctrl+Home');
    app.xdotool('type', 'So ');
    const saved = await savedChapter(app, (text) => text.includes('So '), 'the typing to be saved');
    assert.equal(saved, 'So Call me Ishmael.\n\nSome years ago.');
  });
});
