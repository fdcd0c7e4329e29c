// Closing and quitting in the real window whatever holds the keyboard or the page: an open menu,
// a dialog, a page held in a long task, or no page listening at all.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { launchApp, savedChapter, waitUntil, withApp } from './harness.mjs';
import { chooseFromMenu, keyboard, openMenu } from './tools/windowInput.mjs';

const RICH = '.rich-prose';
const HELD = 'https://held.example/';

// Holds the page's script thread in one task for `seconds`; returns once the task has begun,
// which it shows by handing the link opener an address before it starts its work.
async function holdPage(app, seconds) {
  await app.execute((url, ms) => {
    setTimeout(() => {
      window.__tessalineBridge.invoke('shell:opener|open_url', JSON.stringify({ url })).catch(() => {});
      for (const end = performance.now() + ms; performance.now() < end; );
    }, 0);
  }, HELD, seconds * 1000);
  await waitUntil(() => app.openedLinks().includes(HELD), { message: 'the page to be held' });
}

async function typeInChapter(app, text) {
  await app.click(RICH);
  const keys = keyboard(app);
  keys.type(text);
  return keys;
}

const storedText = (app) => app.chapterFile(app.savedBook().activeId).trim();

describe('a close request reaches the page whatever holds the keyboard', () => {
  const holders = [
    { name: 'the Edit menu, closed with Escape after the request', open: (app) => openMenu(app, 'edit'), after: (keys) => keys.press('Escape') },
    { name: 'the Edit menu while the page is held', held: 3, open: (app) => openMenu(app, 'edit'), after: (keys) => keys.press('Escape') },
    {
      name: 'the About dialog',
      open: async (app) => {
        await chooseFromMenu(app, 'application', 'about');
        await waitUntil(() => app.xdotool('search', '--onlyvisible', '--name', '^About Tessaline$'), { message: 'the About dialog' });
      },
    },
  ];
  for (const { name, held, open, after } of holders) {
    it(`with ${name} it saves every typed word and quits with status 0`, () =>
      withApp({}, async (app) => {
        const text = `Typed before ${name}.`;
        const keys = await typeInChapter(app, text);
        if (held) await holdPage(app, held);
        await open(app);
        app.requestClose();
        after?.(keys);
        assert.equal(await app.exitStatus({ timeout: 30000 }), 0);
        assert.equal(storedText(app), text);
      }));
  }
});

describe('Quit always ends the application', () => {
  it('Ctrl+Q while the page is held in a long task ends the process within seconds, every saved word kept', () =>
    withApp({}, async (app) => {
      const text = 'Saved before the page was held.';
      const keys = await typeInChapter(app, text);
      await savedChapter(app, (stored) => stored.trim() === text, 'the words on disk');
      await holdPage(app, 120);
      keys.press('ctrl+q');
      // Well before the page's task could end of itself.
      assert.equal(await app.exitStatus({ timeout: 40000 }), 0);
      assert.equal(storedText(app), text);
    }));

  it('Ctrl+Q with no page listening for the close ends the process at once', () =>
    withApp({}, async (app) => {
      await app.find('.workspace');
      await waitUntil(async () => (await app.invoke('shell:event|unlisten', { event: 'shell://close-requested' })).ok, {
        message: 'the page to stop listening',
      });
      keyboard(app).press('ctrl+q');
      assert.equal(await app.exitStatus({ timeout: 20000 }), 0);
    }));
});
