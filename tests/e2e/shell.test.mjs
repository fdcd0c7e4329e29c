// The application shell in the real window: size, command bridge, grant, link opener, quit.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { launchApp, waitUntil } from './harness.mjs';

const pageSize = (app) => app.execute(() => ({ width: window.innerWidth, height: window.innerHeight }));

test('the window opens at 1180 × 800 titled Tessaline and cannot shrink below 600 × 500', async () => {
  const app = await launchApp();
  try {
    assert.equal(app.xdotool('getwindowname', app.windowId()), 'Tessaline');
    assert.deepEqual(await pageSize(app), { width: 1180, height: 800 });
    await app.setWindowRect({ width: 320, height: 240 });
    await waitUntil(async () => (await pageSize(app)).width < 1180, { message: 'the resize' });
    const shrunk = await pageSize(app);
    assert.equal(shrunk.width, 600);
    assert.equal(shrunk.height, 500);
  } finally {
    await app.dispose();
  }
});

test('every command answers through the real bridge', async () => {
  const app = await launchApp();
  try {
    const notConfigured = { ok: false, error: 'Account service not configured.' };
    const cases = [
      ['manuscript_location', {}, { ok: true, value: app.manuscriptDir }],
      ['account_status', {}, { ok: true, value: { connected: false } }],
      ['account_sign_out', {}, { ok: true, value: null }],
      ['account_begin', { nonce: 'n', verifier: 'v' }, notConfigured],
      ['account_finish', {}, notConfigured],
      ['proofread', { text: 'Call me Ishmael.' }, {
        ok: false,
        error: 'invalid args `language` for command `proofread`: command proofread missing required key language',
      }],
      ['ask_coach', {}, {
        ok: false,
        error: 'invalid args `payload` for command `ask_coach`: command ask_coach missing required key payload',
      }],
      ['save_book', {}, {
        ok: false,
        error: 'invalid args `book` for command `save_book`: command save_book missing required key book',
      }],
      ['import_book', { fileName: 'a.md', source: [1, 300], book: {} }, {
        ok: false,
        error: 'invalid args `source` for command `import_book`: invalid value: integer `300`, expected u8',
      }],
      ['Load_book', {}, { ok: false, error: 'Command Load_book not found' }],
    ];
    for (const [cmd, args, expected] of cases) {
      assert.deepEqual(await app.invoke(cmd, args), expected, cmd);
    }
    const loaded = await app.invoke('load_book');
    assert.equal(loaded.ok, true);
    assert.ok(loaded.value === null || typeof loaded.value.revision === 'number');
  } finally {
    await app.dispose();
  }
});

test('a request without this run\'s invoke key never reaches a command', async () => {
  const app = await launchApp();
  try {
    const post = (text) =>
      app.executeAsync((message) => window.webkit.messageHandlers.tessaline.postMessage(message), text);
    for (const key of [undefined, '', 'f'.repeat(64)]) {
      const envelope = JSON.stringify({ cmd: 'quit_app', ...(key === undefined ? {} : { key }), args: {} });
      const reply = await post(envelope);
      assert.equal(reply.value, '0"The request does not carry this window\'s invoke key."');
    }
    await sleep(300);
    assert.ok(app.isRunning(), 'quit_app without the key ended the process');
  } finally {
    await app.dispose();
  }
});

test('shell commands outside the window\'s grant are refused', async () => {
  const app = await launchApp();
  try {
    for (const cmd of ['window|close', 'window|destroy', 'window|set_title', 'window|set_size', 'application|exit',
      'opener|open_path', 'webview|create_webview_window']) {
      const reply = await app.invoke(`shell:${cmd}`, { title: 'Other', path: '/etc/passwd' });
      assert.deepEqual(reply, { ok: false, error: `${cmd.replace('|', ':')} not allowed on window main` });
    }
    assert.equal(app.xdotool('getwindowname', app.windowId()), 'Tessaline');
    assert.deepEqual(await app.invoke('shell:application|name'), { ok: true, value: 'Tessaline' });
    assert.deepEqual(await app.invoke('shell:application|version'), { ok: true, value: '0.1.0' });
    assert.deepEqual(await app.invoke('shell:application|identifier'), { ok: true, value: 'com.ardenholt.marlowen' });
    assert.deepEqual(await app.invoke('shell:window|title'), { ok: true, value: 'Tessaline' });
    assert.deepEqual(await app.invoke('shell:opener|open_url', { url: 'file:///etc/passwd' }), {
      ok: false,
      error: 'Not allowed to open url file:///etc/passwd',
    });
  } finally {
    await app.dispose();
  }
});

test('the link opener takes new-window and modified clicks on web, mail and telephone links only', async () => {
  const app = await launchApp();
  try {
    // Synthetic clicks let each case hold its own buttons and modifiers.
    const click = (href, target, init = {}, cancelFirst = false) =>
      app.execute(
        (address, frame, options, cancel) => {
          const anchor = document.createElement('a');
          anchor.href = address;
          if (frame) anchor.target = frame;
          const inner = document.createElement('span');
          inner.textContent = 'link';
          anchor.append(inner);
          document.body.append(anchor);
          if (cancel) anchor.addEventListener('click', (event) => event.preventDefault(), { once: true });
          const event = new MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ...options });
          const notCancelled = inner.dispatchEvent(event);
          anchor.remove();
          return { opened: !notCancelled && !cancel, prevented: event.defaultPrevented };
        },
        href,
        target,
        init,
        cancelFirst,
      );
    const start = await app.execute(() => location.href);
    const handed = [
      ['https://example.com/blank', '_blank', {}],
      ['http://example.com/control', '', { ctrlKey: true }],
      ['http://example.com/shift', '', { shiftKey: true }],
      ['mailto:writer@example.com', '_blank', {}],
      ['tel:+441234567', '_blank', {}],
    ];
    const kept = [
      ['https://example.com/meta', '_blank', { metaKey: true }],
      ['https://example.com/alt', '_blank', { altKey: true }],
      ['https://example.com/secondary', '_blank', { button: 2 }],
      ['http://example.com/plain', '', {}],
      ['file:///etc/passwd', '_blank', {}],
    ];
    for (const [href, target, init] of handed) assert.equal((await click(href, target, init)).prevented, true, href);
    for (const [href, target, init] of kept) assert.equal((await click(href, target, init)).prevented, false, href);
    assert.equal((await click('https://example.com/cancelled', '_blank', {}, true)).prevented, true);

    // And one real click through WebDriver.
    await app.execute(() => {
      const anchor = document.createElement('a');
      anchor.id = 'real-link';
      anchor.href = 'https://example.com/real';
      anchor.target = '_blank';
      anchor.textContent = 'Real link';
      Object.assign(anchor.style, { position: 'fixed', left: '10px', top: '10px', zIndex: 99999, background: '#fff' });
      document.body.append(anchor);
    });
    await app.click('#real-link');

    const expected = [...handed.map(([href]) => href), 'https://example.com/real'];
    await waitUntil(() => app.openedLinks().length >= expected.length, { message: 'the recorded links' });
    await sleep(300);
    assert.deepEqual(app.openedLinks().sort(), expected.sort());
    assert.equal(await app.execute(() => location.href), start, 'the page navigated away');
  } finally {
    await app.dispose();
  }
});

test('closing the window reaches the page, which quits with status 0', async () => {
  const app = await launchApp();
  try {
    await app.waitFor(() => !document.querySelector('.opening-page'), { message: 'the workspace' });
    app.requestClose();
    assert.equal(await app.exitStatus(), 0);
  } finally {
    await app.dispose();
  }
});

test('Quit in the application menu closes through the page, which quits with status 0', async () => {
  const app = await launchApp();
  try {
    const window = app.windowId();
    app.xdotool('windowfocus', '--sync', window);
    app.xdotool('key', '--clearmodifiers', 'ctrl+q');
    assert.equal(await app.exitStatus(), 0);
  } finally {
    await app.dispose();
  }
});

test('instances started together keep page font configurations of their own, and a link opens in the writer\'s environment', async () => {
  // One desktop session: the same runtime folder for both.
  const runtime = mkdtempSync(join(tmpdir(), 'tessaline-runtime-'));
  const apps = await Promise.all([launchApp({ runtime }), launchApp({ runtime })]);
  try {
    const configs = apps.map((app) => {
      const [pid] = app.webProcesses();
      const environment = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0');
      return environment.find((entry) => entry.startsWith('FONTCONFIG_FILE='))?.slice('FONTCONFIG_FILE='.length);
    });
    assert.ok(configs.every((file) => file && existsSync(file)), `${configs}`);
    assert.notEqual(configs[0], configs[1]);

    const [app] = apps;
    await app.invoke('shell:opener|open_url', { url: 'https://example.com/' });
    await waitUntil(() => app.openedLinks().includes('https://example.com/'), { message: 'the opened link' });
    assert.deepEqual(app.openedLinkFontConfigs(), [process.env.FONTCONFIG_FILE ?? 'unset']);

    for (const [index, each] of apps.entries()) {
      each.requestClose();
      assert.equal(await each.exitStatus(), 0);
      assert.equal(existsSync(configs[index]), false, 'the configuration stayed after its instance');
    }
  } finally {
    for (const app of apps) await app.dispose();
    rmSync(runtime, { recursive: true, force: true });
  }
});
