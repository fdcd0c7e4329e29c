// Proofreading in the real window: a misspelling typed into the chapter is marked through the
// core's spell check, and the popup's suggestion replaces it in the saved chapter.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { endedAfterAll, Keys, launchOnChapter, repoRoot, waitUntil } from './harness.mjs';

const RICH = '.rich-prose';
const END = '\uE010';
const HOME = '\uE011';
const SHOTS = process.env.TESSALINE_SCREENSHOTS;

const track = endedAfterAll();
/** Opens the application afresh on a book whose open chapter holds `markdown`. */
const openOn = (markdown) => track(launchOnChapter(markdown));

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

  it('marks no word for the way it was cut, and marks the slips beside quotation marks', async () => {
    const app = await openOn(
      'Her sci-fi books, a hi-fi and no wi-fi, in pell-mell heaps; okey-dokey, what a hoo-ha. ' +
        'Maps, etc. were there (cf. the plan; viz. the hall) at Harbour Supplies Inc. with Capt. Reed, Ph.D. ' +
        'Write to priya.sharma@bbc.co.uk or see https://www.bbc.co.uk/news. ' +
        'The 1990s, the ’90s, 5km at 7.30am and 60mph on 5G. ’Tis true; ’Twas so. ' +
        'Now’s the time, more’s the pity, the savage’s oar; there’ll be another’s turn and the fishermen’s boats. ' +
        'My my, what big teeth. Is option a is right? Tick box a if so. They had a Ouija board.\n\n' +
        '“It’s a mess ,” he admitted. He said,“We can talk later.”',
    );
    const shown = await waitUntil(
      async () => {
        const found = await marks(app);
        return found.length > 0 ? found : null;
      },
      { timeout: 15000, message: 'the slips to be marked' },
    );
    assert.deepEqual(shown, ['proof-grammar: ', 'proof-grammar:,']);
    await shot(app, 'proof-cut-words');
  });

  it('marks a long chapter soon after it opens, and marks a small edit quickly', async (t) => {
    // The first 150,000 UTF-16 units of the corpus novel: the longest chapter the page checks.
    const novel = readFileSync(join(repoRoot, '..', 'shared', 'corpus', 'moby-dick.txt'), 'utf8');
    const app = await openOn(novel.slice(0, 150_000).trimEnd());
    await app.find(RICH);
    const opened = Date.now();
    const marksShown = (wanted) =>
      waitUntil(
        async () => {
          const found = await marks(app);
          return wanted(found) ? found : null;
        },
        { timeout: 60000, message: 'the marks of the chapter' },
      );
    const first = await marksShown((found) => found.length > 0);
    const firstSeconds = (Date.now() - opened) / 1000;
    assert.ok(first.includes('proof-spelling:Manhattoes'), first.slice(0, 20).join(', '));
    await shot(app, 'proof-long-chapter');

    await app.click(RICH);
    await app.chord(Keys.CONTROL, HOME);
    await app.keys('Teh ');
    const typed = Date.now();
    // Every section moves with the edit at the start, so every one is asked about again.
    const again = await marksShown((found) => found[0] === 'proof-spelling:Teh');
    const editSeconds = (Date.now() - typed) / 1000;
    assert.equal(again.length, first.length + 1);
    t.diagnostic(`long chapter: ${first.length} marks ${firstSeconds.toFixed(2)} s after it opened; ` +
      `after an edit at its start: ${again.length} marks ${editSeconds.toFixed(2)} s after the last key (with the page's 0.9 s pause)`);
    assert.ok(firstSeconds < 60 && editSeconds < 30, `${firstSeconds} s, ${editSeconds} s`);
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
