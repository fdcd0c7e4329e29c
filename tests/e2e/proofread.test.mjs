// Proofreading through the real bridge: the page's command reaches Enchant and comes back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp } from './harness.mjs';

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

    assert.deepEqual(await app.invoke('proofread', { text: 'Call me Ishmael.', language: 'en-GB' }), {
      ok: false,
      error: 'Choose English (UK) or English (US).',
    });
  } finally {
    await app.dispose();
  }
});
