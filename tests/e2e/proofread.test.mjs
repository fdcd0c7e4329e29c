// Proofreading through the real bridge: the page's command reaches Enchant and comes back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp, waitUntil } from './harness.mjs';

test('proofread marks a misspelling in UTF-16 units with suggestions, and refuses other languages', async () => {
  const app = await launchApp();
  try {
    const checked = await app.invoke('proofread', { text: '😀 Call me Ishmal.', language: 'en_GB' });
    assert.equal(checked.ok, true, checked.error);
    assert.equal(checked.value.limited, 0);
    assert.equal(checked.value.issues.length, 1);
    const [issue] = checked.value.issues;
    assert.deepEqual(
      { offset: issue.offset, length: issue.length, text: issue.text, kind: issue.kind, message: issue.message },
      { offset: 11, length: 6, text: 'Ishmal', kind: 'spelling', message: 'Possible spelling mistake.' },
    );
    assert.equal(issue.replacements[0], 'Ishmael');

    // An address is one token, and American English does not know its pieces.
    const address = await app.invoke('proofread', {
      text: 'Write to priya.sharma@bbc.co.uk or see https://www.bbc.co.uk/news.',
      language: 'en_US',
    });
    assert.deepEqual(address, { ok: true, value: { issues: [], limited: 0 } });

    assert.deepEqual(await app.invoke('proofread', { text: 'Call me Ishmael.', language: 'en-GB' }), {
      ok: false,
      error: 'Choose English (UK) or English (US).',
    });
  } finally {
    await app.dispose();
  }
});

test('the window keeps answering while a long section is checked', async () => {
  const app = await launchApp();
  try {
    // The page's first save runs on the window's thread too; it is over before the timing.
    await app.find('.workspace');
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });
    const result = await app.executeAsync(async () => {
      const bridge = window.__tessalineBridge;
      // A hundred misspellings, each asking the dictionary for suggestions: a long check.
      const text = Array.from({ length: 100 }, (_, i) => `The whalle${i} swam pastt.`).join(' ');
      const started = performance.now();
      const check = bridge.invoke('proofread', JSON.stringify({ text, language: 'en_GB' }));
      await new Promise((done) => setTimeout(done, 50));
      const asked = performance.now();
      await bridge.invoke('account_status', '{}');
      const status = performance.now() - asked;
      const reply = await check;
      return { status, check: performance.now() - started, issues: reply.issues.length };
    });
    assert.equal(result.ok, true, result.error);
    assert.ok(result.value.issues >= 100);
    // While the dictionary works, other commands still answer at once, not after the check.
    assert.ok(result.value.status * 4 < result.value.check, JSON.stringify(result.value));
  } finally {
    await app.dispose();
  }
});

test('a short check sent while a long one runs is answered first', async () => {
  const app = await launchApp();
  try {
    const result = await app.executeAsync(async () => {
      const bridge = window.__tessalineBridge;
      const answered = [];
      const ask = (name, text) =>
        bridge.invoke('proofread', JSON.stringify({ text, language: 'en_GB' })).then((reply) => answered.push([name, reply.issues.length]));
      // Eighty made-up words, each a slow search for suggestions.
      const long = Array.from({ length: 80 }, (_, i) => `aeiouaeuo${String.fromCharCode(98 + (i % 20))}ouea${String.fromCharCode(98 + Math.floor(i / 20))}`).join(' ');
      const first = ask('long', long);
      await new Promise((done) => setTimeout(done, 50));
      await Promise.all([first, ask('short', 'Call me Ishmal.')]);
      return answered;
    });
    assert.equal(result.ok, true, result.error);
    assert.deepEqual(result.value, [['short', 1], ['long', 80]]);
  } finally {
    await app.dispose();
  }
});
