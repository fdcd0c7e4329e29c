// The shell under faults, in the real window: close requests that come before the page listens,
// and a web process that dies under the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { launchApp, waitUntil, withApp } from './harness.mjs';

const EDITOR = '.rich-prose';
const CLOSE_REQUESTED = 'shell://close-requested';

function savedActiveText(app) {
  const book = app.savedBook();
  return book ? app.chapterFile(book.activeId) : null;
}

function waitForSavedText(app, text) {
  return waitUntil(() => savedActiveText(app)?.includes(text), { message: `the saved chapter to hold ${text}` });
}

async function typeInEditor(app, text) {
  await app.click(EDITOR);
  await app.type(EDITOR, text);
}

/** A library whose open chapter holds `text`, stored by a first run that then quits. */
async function libraryHolding(text) {
  const app = await launchApp();
  try {
    await typeInEditor(app, text);
    await waitForSavedText(app, text);
    app.requestClose();
    assert.equal(await app.exitStatus(), 0);
  } finally {
    await app.dispose({ keepHome: true });
  }
  return app.root;
}

test('a close request as soon as the window appears waits for the page, which quits with status 0', () =>
  withApp({ waitForPage: false }, async (app) => {
    await waitUntil(() => app.windowId(), { interval: 10, message: 'the window' });
    app.requestClose();
    assert.equal(await app.exitStatus({ timeout: 20000 }), 0);
  }));

test('a close request just after the page is ready quits with status 0 and keeps the stored text', async () => {
  const root = await libraryHolding('Kept through a hasty close.');
  await withApp({ root, waitForPage: false }, async (app) => {
    const revisions = app.revisions();
    const window = await waitUntil(() => app.windowId(), { interval: 10, message: 'the window' });
    // The page's load event: its script has run, its workspace may not have subscribed yet. A
    // script sent while the first document gives way to the page goes stale, so it is sent again.
    await waitUntil(
      () =>
        app.executeAsync(
          () =>
            new Promise((loaded) =>
              document.readyState === 'complete' && location.protocol === 'tessaline:'
                ? loaded(true)
                : addEventListener('load', () => loaded(location.protocol === 'tessaline:')),
            ),
        ),
      { interval: 10, message: "the page's load event" },
    );
    app.requestClose(window);
    assert.equal(await app.exitStatus({ timeout: 20000 }), 0);
    assert.deepEqual(app.revisions(), revisions);
    assert.ok(savedActiveText(app).includes('Kept through a hasty close.'));
  });
});

test('a close request while the page does not listen keeps the window until the page listens again', () =>
  withApp({}, async (app) => {
    await app.find('.workspace');
    // The page's handler stays in place; only the shell stops handing it close requests.
    await waitUntil(async () => (await app.invoke('shell:event|unlisten', { event: CLOSE_REQUESTED })).ok, {
      message: 'the page to be listening',
    });
    const window = app.windowId();
    app.requestClose();
    await sleep(700);
    assert.equal(app.windowId(), window, 'the window went without its page');
    assert.ok(app.isRunning());
    // The held request reaches the page at once, which may quit before this call is answered.
    await app.invoke('shell:event|listen', { event: CLOSE_REQUESTED }).catch(() => {});
    assert.equal(await app.exitStatus(), 0);
  }));

// WebDriver's session ends with the page's web process, so after the crash the test works
// through X as the writer would, with real key presses into the window, which keeps the focus.
test('after the web process dies the page comes back on the saved text, and closing saves and quits', () =>
  withApp({}, async (app) => {
    await typeInEditor(app, 'Before the crash.');
    await waitForSavedText(app, 'Before the crash.');
    const window = app.windowId();
    const [killed] = app.killWebProcess();
    await waitUntil(() => app.webProcesses().some((pid) => pid !== killed), { message: 'a new web process' });

    const typeThroughX = (text) => {
      app.xdotool('windowfocus', '--sync', window);
      app.xdotool('type', '--delay', '20', text);
    };
    // The chapter comes back with its caret where the writer left it. Keys pressed before it is
    // back are lost, and keys pressed once it is back land at that caret: each round types the
    // word until its 800 ms save shows the page took it.
    await waitUntil(
      async () => {
        typeThroughX('Afterwards');
        return waitUntil(() => savedActiveText(app)?.includes('Afterwards'), { timeout: 3000, message: 'this round' }).catch(() => false);
      },
      { timeout: 60000, interval: 0, message: 'typing to reach the page brought back' },
    );
    const saved = savedActiveText(app).trim();
    assert.ok(saved.startsWith('Before the crash.') && saved.endsWith('Afterwards'), saved);
    // Closed at once, behind the keys: the quit protocol stores them.
    typeThroughX(' Closing');
    app.requestClose(window);
    assert.equal(await app.exitStatus({ timeout: 30000 }), 0);
    assert.ok(savedActiveText(app).trim().endsWith('Afterwards Closing'), savedActiveText(app));
  }));

test('the page\'s inner size and position are those of the web view, below the menu bar', () =>
  withApp({}, async (app) => {
    const inner = (await app.invoke('shell:window|inner_size')).value;
    const outer = (await app.invoke('shell:window|outer_size')).value;
    const page = await app.execute(() => ({ width: window.innerWidth, height: window.innerHeight }));
    assert.deepEqual(inner, page);
    assert.deepEqual(inner, { width: 1180, height: 800 });
    const menuHeight = outer.height - inner.height;
    assert.ok(menuHeight > 0, `outer ${JSON.stringify(outer)}`);
    const innerAt = (await app.invoke('shell:window|inner_position')).value;
    const outerAt = (await app.invoke('shell:window|outer_position')).value;
    assert.deepEqual(innerAt, { x: outerAt.x, y: outerAt.y + menuHeight });
  }));
