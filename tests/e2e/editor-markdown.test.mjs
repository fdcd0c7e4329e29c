// The chapter editor's Markdown in the real window: formatting typed next to punctuation reads
// back as formatting after a reopening, and named character references from another tool show
// as their characters and stay them through an edit, and an empty quote or heading stays; a
// paragraph cut and pasted with the keyboard keeps its formatting, and an indented fence shows
// and stays through an edit.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { endedAfterAll, Keys, launchApp, launchOnChapter, savedChapter } from './harness.mjs';

const RICH = '.rich-prose';
const SOURCE = '.source-prose';
const END = '\uE010';
const SHOTS = process.env.TESSALINE_SCREENSHOTS;

const track = endedAfterAll();

// Keys pressed through X, as the writer presses them, into the focused window, at once after the
// click that put the caret in the chapter: Ctrl+Home among them comes within a moment of the focus.
async function pressKeys(app, ...keys) {
  app.xdotool('windowfocus', '--sync', app.windowId());
  for (const key of keys) app.xdotool('key', '--clearmodifiers', key);
}

const paragraphs = (app) =>
  app.execute((css) => [...document.querySelector(css).children].map((node) => node.innerHTML), RICH);

describe('chapter editor Markdown', () => {
  it('reads formatting typed next to punctuation back as formatting after a reopening', async () => {
    let app = await track(launchOnChapter('Start.'));
    await app.click(RICH);
    await app.chord(Keys.CONTROL, END);
    await app.keys(' friend');
    await app.chord(Keys.CONTROL, 'i');
    await app.keys('(s)');
    await app.chord(Keys.CONTROL, 'i');
    await app.keys('and foes', Keys.ENTER);
    await app.chord(Keys.CONTROL, 'b');
    await app.keys('"quoted"');
    await app.chord(Keys.CONTROL, 'b');
    await app.keys('s the ');
    await app.chord(Keys.CONTROL, 'i');
    await app.keys('end.');
    await app.chord(Keys.CONTROL, 'i');
    await app.keys('ing');
    const saved = await savedChapter(app, (text) => text.endsWith('ing'), 'the typing to be saved');
    assert.equal(saved, 'Start. friend<em>(s)</em>and foes\n\n<strong>"quoted"</strong>s the <em>end.</em>ing');

    await app.dispose({ keepHome: true });
    app = await track(launchApp({ root: app.root }));
    await app.find(RICH);
    assert.equal(await app.exists(SOURCE), false);
    assert.deepEqual(await paragraphs(app), [
      'Start. friend<em>(s)</em>and foes',
      '<strong>"quoted"</strong>s the <em>end.</em>ing',
    ]);
  });

  it('shows named character references as their characters and keeps them through an edit', async () => {
    const first = await track(launchApp());
    await first.find(RICH);
    const { activeId } = (await first.invoke('load_book')).value;
    await first.dispose({ keepHome: true });

    // The chapter as another tool wrote it, put straight into the stored revision.
    const markdown = 'It&rsquo;s late &mdash; &ldquo;very&rdquo; late&hellip;&nbsp;&copy; Caf&eacute; &apos;n&apos; &amp;c.';
    const app = await track(launchApp({
      root: first.root,
      prepare: (seeded) => writeFileSync(join(seeded.revisionDir(), `${activeId}.md`), markdown),
    }));
    await app.find(RICH);
    const shown = 'It’s late — “very” late…\u00A0© Café \'n\' &c.';
    assert.equal(await app.execute((css) => document.querySelector(css).textContent, RICH), shown);

    await app.click(RICH);
    await app.chord(Keys.CONTROL, END);
    await app.keys(' More.');
    const saved = await savedChapter(app, (text) => text.endsWith('More.'), 'the edit to be saved');
    assert.equal(saved, 'It’s late — “very” late…&nbsp;© Café \'n\' &amp;c. More.');
    assert.equal(await app.execute((css) => document.querySelector(css).textContent, RICH), `${shown} More.`);
  });

  it('keeps an empty quote and an empty heading through an edit', async () => {
    const markdown = 'Text\n\n>\n\n##\n\nMore';
    const app = await track(launchOnChapter(markdown));
    await app.find(RICH);
    assert.deepEqual(await paragraphs(app), ['Text', '<p><br class="ProseMirror-trailingBreak"></p>', '<br class="ProseMirror-trailingBreak">', 'More']);
    if (SHOTS) await app.screenshot(`${SHOTS}/empty-quote-and-heading.png`);

    await app.click(RICH);
    await app.chord(Keys.CONTROL, END);
    await app.keys(' again.');
    assert.equal(await savedChapter(app, (text) => text.endsWith('.'), 'the edit to be saved'), `${markdown} again.`);
  });

  it('keeps the italics and bold of a paragraph cut and pasted elsewhere after a reopening', async () => {
    let app = await track(launchOnChapter('It was *late*, **very** late.\n\nNext line.'));
    await app.click(RICH);
    await pressKeys(app, 'ctrl+Home', 'shift+End', 'ctrl+x', 'Delete', 'ctrl+End', 'Return', 'ctrl+v');
    const saved = await savedChapter(app, (text) => text.endsWith('late.'), 'the paste to be saved');
    assert.equal(saved, 'Next line.\n\nIt was *late*, **very** late.');

    await app.dispose({ keepHome: true });
    app = await track(launchApp({ root: app.root }));
    await app.find(RICH);
    assert.deepEqual(await paragraphs(app), ['Next line.', 'It was <em>late</em>, <strong>very</strong> late.']);
  });

  it('shows a fence indented under its paragraph and keeps it through an edit', async () => {
    const app = await track(launchOnChapter('Dear reader,\n\n  ```\nthe letter\n  ```\n\nYours.'));
    await app.find(RICH);
    assert.equal(await app.exists(SOURCE), false);
    assert.deepEqual(await paragraphs(app), ['Dear reader,', '<code>the letter</code>', 'Yours.']);
    if (SHOTS) await app.screenshot(`${SHOTS}/indented-fence.png`);

    await app.click(RICH);
    await pressKeys(app, 'ctrl+End', 'question');
    const saved = await savedChapter(app, (text) => text.endsWith('?'), 'the edit to be saved');
    assert.equal(saved, 'Dear reader,\n\n```\nthe letter\n```\n\nYours.?');
  });
});
