// The chapter editor in the real window: escaped line starts through an edit and a reopening,
// plain-text paste, the coach shortcut's highlight, and typing in the source editor.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { endedAfterAll, Keys, launchApp, launchOnChapter, savedChapter, waitUntil } from './harness.mjs';

const RICH = '.rich-prose';
const END = '\uE010';
const SOURCE = '.source-prose';

const track = endedAfterAll();
const launch = (options) => track(launchApp(options));
/** Opens the application afresh on a book whose open chapter holds `markdown`. */
const openOn = (markdown) => track(launchOnChapter(markdown));

const blocks = (app) =>
  app.execute((css) => [...document.querySelector(css).children].map((node) => `${node.tagName}:${node.textContent}`), RICH);

async function typeAtEnd(app, css, text) {
  await app.click(css);
  await app.chord(Keys.CONTROL, END);
  await app.keys(...Array.from(text, (ch) => (ch === '\n' ? Keys.ENTER : ch)));
}

// A paste as the web view delivers it, with plain text and HTML on the clipboard.
function paste(app, text) {
  return app.execute(
    (css, plain) => {
      const data = new DataTransfer();
      data.setData('text/plain', plain);
      data.setData('text/html', '<p><i>rich text that must not be used</i></p>');
      const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
      document.querySelector(css).dispatchEvent(event);
      return event.defaultPrevented;
    },
    RICH,
    text,
  );
}

describe('chapter editor', () => {
  it('keeps paragraphs that begin like a list or a heading through an edit and a reopening', async () => {
    const markdown = '1\\. One\n\n\\# Hash\n\n\\- Dash\n\n12\\) Twelve';
    let app = await openOn(markdown);
    await app.find(RICH);
    const expected = ['P:1. One', 'P:# Hash', 'P:- Dash', 'P:12) Twelve'];
    assert.deepEqual(await blocks(app), expected);

    await typeAtEnd(app, RICH, ' more');
    const saved = await savedChapter(app, (text) => text.endsWith('more'), 'the edit to be saved');
    assert.equal(saved, `${markdown} more`);

    await app.dispose({ keepHome: true });
    app = await launch({ root: app.root });
    await app.find(RICH);
    assert.deepEqual(await blocks(app), [...expected.slice(0, 3), 'P:12) Twelve more']);
  });

  it('pastes Markdown emphasis as bold and a table literally, ignoring the rich clipboard', async () => {
    const app = await openOn('Start.');
    await typeAtEnd(app, RICH, ' ');
    assert.equal(await paste(app, 'Say **loud**'), true);
    assert.equal(await paste(app, '\n| a | b |\n|---|---|\n| 1 | 2 |'), true);
    const saved = await savedChapter(app, (text) => text.includes('| 1 | 2 |'), 'the paste to be saved');
    assert.equal(saved, 'Start. Say **loud**\n\n| a | b |\n\n|---|---|\n\n| 1 | 2 |');
    assert.equal(await app.exists(`${RICH} i`), false);
  });

  it('asks about the selection with Ctrl+Shift+Enter and keeps the highlight on it while typing before it', async () => {
    const app = await openOn('Call me Ishmael.');
    await app.find(RICH);
    await app.execute((css) => document.querySelector(css).editor.commands.setTextSelection({ from: 9, to: 16 }), RICH);
    await app.chord(Keys.CONTROL, Keys.SHIFT, Keys.ENTER);
    const highlighted = () => app.execute((css) => document.querySelector(`${css} .feedback-highlight`)?.textContent ?? null, RICH);
    assert.equal(await waitUntil(highlighted, { message: 'the highlight' }), 'Ishmael');
    await app.execute((css) => document.querySelector(css).editor.commands.focus(1), RICH);
    await app.keys(...Array.from('So, '));
    await savedChapter(app, (text) => text.startsWith('So, '), 'the edit to be saved');
    assert.equal(await highlighted(), 'Ishmael');
  });

  it('saves the source editor’s text exactly as typed', async () => {
    const table = '| Ship | Captain |\n| --- | --- |\n| Pequod | Ahab |';
    const app = await openOn(table);
    await app.find(SOURCE);
    await typeAtEnd(app, SOURCE, '\n\n1. Call me *Ishmael*');
    const saved = await savedChapter(app, (text) => text.endsWith('*Ishmael*'), 'the source text to be saved');
    assert.equal(saved, `${table}\n\n1. Call me *Ishmael*`);
  });
});
