// A chapter of several megabytes from disk, in the real window: it opens with a part of its
// Markdown at a time, the writer's keys type at its start, at its end and in its middle after
// scrolling there, and the chapter saved on closing is the original with exactly those insertions.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { launchOnChapter, savedChapter, waitForQuietPage, waitUntil } from './harness.mjs';

const SOURCE = '.source-prose';
const paragraph = (i) => `Paragraph ${i}. Call me Ishmael. Some years ago, never mind how long precisely, having little money.\n\n`;
const chapter = Array.from({ length: 30_000 }, (_, i) => paragraph(i)).join('');

// In the page: the start of the text area's text and where its caret stands in it.
function shownText(css) {
  const area = document.querySelector(css);
  return { head: area.value.slice(0, 200), caret: area.selectionStart, length: area.value.length };
}

// Where the text area's text starts in `text`, which holds it once.
async function windowStart(app, text) {
  const { head } = await app.execute(shownText, SOURCE);
  const start = text.indexOf(head);
  assert.notEqual(start, -1, 'the text area shows a part of the chapter');
  return start;
}

describe('a chapter of several megabytes', () => {
  it('takes keys at its start, its end and its middle, and saves exactly them', async () => {
    const app = await launchOnChapter(chapter);
    try {
      await app.find(SOURCE, { timeout: 60000 });
      assert.equal(
        await app.text('.source-notice'),
        'This chapter is too long to show with its formatting. Its Markdown is shown here a part at a time, so you can keep editing without losing it.',
      );
      const shown = await app.execute(shownText, SOURCE);
      assert.ok(shown.length < 50_000, `the text area holds ${shown.length} characters`);

      await app.click(SOURCE);
      const window = app.windowId();
      app.xdotool('windowfocus', '--sync', window);
      app.xdotool('key', '--clearmodifiers', 'ctrl+Home');
      app.xdotool('type', 'AAA ');
      await savedChapter(app, (text) => text.startsWith('AAA Paragraph 0.'), 'the typing at the start');
      app.xdotool('key', '--clearmodifiers', 'ctrl+End');
      app.xdotool('type', 'ZZZ');
      let text = await savedChapter(app, (saved) => saved.endsWith('\n\nZZZ'), 'the typing at the end');
      assert.equal(text, `AAA ${chapter}ZZZ`);

      // Back to the start, then down with the mouse wheel until the window has moved several times.
      app.xdotool('key', '--clearmodifiers', 'ctrl+Home');
      await waitUntil(async () => (await windowStart(app, text)) === 0, { message: 'the window at the start' });
      const { width, height } = await app.execute(() => ({ width: innerWidth, height: innerHeight }));
      app.xdotool('mousemove', '--window', window, String(Math.round(width / 2)), String(Math.round(height / 2)));
      await waitUntil(
        async () => {
          app.xdotool('click', '--repeat', '200', '--delay', '1', '5');
          await app.executeAsync(waitForQuietPage);
          return (await windowStart(app, text)) > 60_000;
        },
        { timeout: 120000, interval: 0, message: 'the window moved on by scrolling' },
      );
      app.xdotool('click', '1');
      await app.executeAsync(waitForQuietPage);
      const at = (await windowStart(app, text)) + (await app.execute(shownText, SOURCE)).caret;
      app.xdotool('type', 'MMM');
      text = await savedChapter(app, (saved) => saved.includes('MMM'), 'the typing in the middle');
      const expected = `AAA ${chapter.slice(0, at - 4)}MMM${chapter.slice(at - 4)}ZZZ`;
      assert.equal(text.length, expected.length);
      assert.ok(text === expected, 'the saved chapter holds exactly the three insertions');

      app.requestClose();
      assert.equal(await app.exitStatus(), 0);
      assert.ok(app.chapterFile(app.savedBook().activeId) === expected, 'the chapter on disk after closing');
    } finally {
      await app.dispose();
    }
  });
});
