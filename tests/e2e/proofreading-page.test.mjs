// Proofreading in the real window: a misspelling typed into the chapter is marked through the
// core's spell check, and the popup's suggestion replaces it in the saved chapter.
import assert from 'node:assert/strict';
import { after, describe, it } from 'node:test';
import { Keys, launchOnChapter, waitUntil } from './harness.mjs';

const RICH = '.rich-prose';
const END = '\uE010';
const SHOTS = process.env.TESSALINE_SCREENSHOTS;

const launched = [];
after(async () => {
  for (const app of launched) await app.dispose().catch(() => {});
});

/** Opens the application afresh on a book whose open chapter holds `markdown`. */
async function openOn(markdown) {
  const app = await launchOnChapter(markdown);
  launched.push(app);
  return app;
}

const marks = (app) =>
  app.execute(() => [...document.querySelectorAll('[data-proof-index]')].map((mark) => `${mark.className}:${mark.textContent}`));

async function shot(app, name) {
  if (SHOTS) await app.screenshot(`${SHOTS}/${name}.png`);
}

describe('page proofreading', () => {
  it('marks a typed misspelling and replaces it from the popup in the saved chapter', async () => {
    const app = await openOn('Call me');
    await app.click(RICH);
    await app.chord(Keys.CONTROL, END);
    await app.keys(' Ishmal. Some years ago.');

    const shown = await waitUntil(
      async () => {
        const found = await marks(app);
        return found.length > 0 ? found : null;
      },
      { timeout: 15000, message: 'the misspelling to be marked' },
    );
    assert.deepEqual(shown, ['proof-spelling:Ishmal']);
    await shot(app, 'proof-mark');

    await app.click('.proof-spelling');
    const popup = await app.find('.proof-popup[role="dialog"][aria-label="Spelling suggestion"]');
    assert.match(await app.text(popup), /Ishmal · Possible spelling mistake\./);
    await shot(app, 'proof-popup');

    await app.click('.proof-popup [aria-label="Replace with Ishmael"]');
    await waitUntil(async () => !(await app.exists('.proof-popup')), { message: 'the popup to close' });
    const saved = await waitUntil(
      () => {
        const book = app.savedBook();
        const text = book && app.chapterFile(book.activeId);
        return text?.includes('Ishmael') ? text : null;
      },
      { timeout: 15000, message: 'the replacement to be saved' },
    );
    assert.match(saved, /^Call me Ishmael\. Some years ago\.\s*$/);
    // The check that follows the replacement finds nothing more.
    await new Promise((resolve) => setTimeout(resolve, 2500));
    assert.deepEqual(await marks(app), []);
  });

  it('shows the notice for a chapter too long to check, and its text in the failure view', async () => {
    const app = await openOn('word '.repeat(30_001).trim());
    const notice = await app.find('button.proof-error-notice', { timeout: 15000 });
    assert.equal(await app.text(notice), 'Spelling check unavailable · Details');
    await shot(app, 'proof-notice');

    await app.click(notice);
    await app.find('.proof-popup[aria-label="Spelling and grammar"]');
    assert.equal(
      await app.text('.proof-popup [role="alert"]'),
      'This chapter is too long for one review. Split it into smaller chapters before checking.',
    );
    assert.equal(await app.exists('button.proof-error-notice'), false);
    await shot(app, 'proof-failure');
  });
});
