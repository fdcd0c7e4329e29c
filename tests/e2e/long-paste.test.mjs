// A long paste in the real window, copied and pasted with the writer's keys: the editor says it is
// pasting in a frame of its own before the paste's work, then pastes and falls silent.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { launchOnChapter, savedChapter, waitUntil } from './harness.mjs';

const RICH = '.rich-prose';
const PARAGRAPHS = 6000;
const chapter = Array.from({ length: PARAGRAPHS }, (_, i) => `It was the *Pequod*, of Nantucket, number ${i + 1}.`).join('\n\n');

// In the page: what the paste notice says each time it changes, and each frame drawn while the
// editor is busy.
function watchNotice(css) {
  const surface = document.querySelector(css);
  const log = (window.__noticeLog = []);
  const note = (entry) => log.at(-1) !== entry && log.push(entry);
  new MutationObserver(() => note(document.querySelector('.paste-notice[role="status"]')?.textContent ?? 'none')).observe(
    surface.parentElement,
    { subtree: true, childList: true, characterData: true },
  );
  const everyFrame = () => {
    if (surface.getAttribute('aria-busy') === 'true') note('frame while busy');
    requestAnimationFrame(everyFrame);
  };
  requestAnimationFrame(everyFrame);
}

describe('a long paste', () => {
  it('shows "Pasting…" in a frame before the work and nothing after, and the pasted text is stored', async () => {
    const app = await launchOnChapter(chapter);
    try {
      await app.find(RICH);
      await app.execute(watchNotice, RICH);
      const window = app.windowId();
      app.xdotool('windowfocus', '--sync', window);
      for (const keys of ['ctrl+a', 'ctrl+c', 'ctrl+End', 'ctrl+v']) app.xdotool('key', '--clearmodifiers', keys);
      await waitUntil(() => app.execute((css) => document.querySelector(css).childElementCount, RICH).then((count) => count >= 2 * PARAGRAPHS), {
        timeout: 30000,
        message: 'the pasted paragraphs',
      });
      assert.deepEqual(await app.execute(() => window.__noticeLog), ['Pasting…', 'frame while busy', '']);
      assert.equal(await app.execute((css) => document.querySelector(css).hasAttribute('aria-busy'), RICH), false);
      const last = `number ${PARAGRAPHS}.`;
      await savedChapter(app, (text) => text.indexOf(last) !== text.lastIndexOf(last), 'the pasted chapter saved');
    } finally {
      await app.dispose();
    }
  });
});
