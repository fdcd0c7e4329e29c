// Chapters that nest thousands deep or leave thousands of marks open, opened from disk and
// imported from a Markdown file in the real window: each opens in the source editor with its
// text as stored, and the workspace around it goes on working until the window is closed.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { launchApp, launchOnChapters, waitUntil } from './harness.mjs';

const QUOTES = `${'>'.repeat(8000)} deep`;
const LIST = `${'- '.repeat(4000)}deep`;
const MARKS = '*a '.repeat(20000);
const PROSE = 'The ship sailed at dawn.';

// The open chapter's editor: its mode and its text.
const shownChapter = (app) =>
  app.execute(() => {
    const area = document.querySelector('.manuscript textarea.source-prose');
    const rich = document.querySelector('.manuscript .rich-prose');
    return area ? { mode: 'source', text: area.value } : rich ? { mode: 'rich', text: rich.textContent } : null;
  });

async function openChapter(app, index, expected) {
  if (!(await app.exists('.workspace.navigation-open'))) await app.click('.navigation-toggle');
  await app.click(`.chapter-row:nth-child(${index + 1}) .chapter-link`);
  return waitUntil(async () => {
    const shown = await shownChapter(app);
    return shown?.text === expected.text ? shown : null;
  }, { timeout: 30000, message: `chapter ${index + 1} to open` });
}

async function clickButton(app, text) {
  const button = await waitUntil(
    () => app.execute((wanted) => [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === wanted) ?? null, text),
    { message: `“${text}”` },
  );
  await app.click(button);
}

test('chapters nested thousands deep or leaving thousands of marks open leave the workspace usable', { timeout: 180000 }, async () => {
  const contents = [QUOTES, LIST, MARKS, PROSE];
  const { app, ids } = await launchOnChapters(contents);
  try {
    const first = await waitUntil(() => shownChapter(app), { timeout: 30000, message: 'the first chapter' });
    assert.deepEqual(first, { mode: 'source', text: QUOTES });
    for (const [index, text] of contents.entries()) {
      const shown = await openChapter(app, index, { text });
      assert.equal(shown.mode, text === PROSE ? 'rich' : 'source');
    }
    // Each opening is saved as a change of the open chapter; no chapter's text changes with it.
    await waitUntil(() => app.savedBook()?.activeId === ids[3], { message: 'the last opening to be saved' });
    for (const [index, id] of ids.entries()) assert.equal(app.chapterFile(id), contents[index]);
    app.requestClose();
    assert.equal(await app.exitStatus({ timeout: 30000 }), 0);
  } finally {
    await app.dispose();
  }
});

test('a Markdown file of such chapters imports as a usable book', { timeout: 180000 }, async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tessaline-hostile-'));
  const file = join(folder, 'Deep.md');
  writeFileSync(file, `# Quotes\n\n${QUOTES}\n\n# List\n\n${LIST}\n\n# Prose\n\n${PROSE}\n`);
  const app = await launchApp();
  try {
    await app.find('.workspace');
    await app.click('.navigation-toggle');
    await app.click('.context-toggle');
    await clickButton(app, 'New book…');
    await app.click('.new-book-mode label:last-child input');
    await app.type('.import-file input[type=file]', file);
    const proposal = await waitUntil(
      async () => {
        const labels = await app.execute(() => [...document.querySelectorAll('.import-preview nav button')].map((b) => b.textContent));
        return labels.length ? labels : null;
      },
      { timeout: 30000, message: 'the proposed chapters' },
    );
    assert.deepEqual(proposal, ['Chapter 1Quotes', 'Chapter 2List', 'Chapter 3Prose']);
    await clickButton(app, 'Create book');
    const book = await waitUntil(() => app.savedBook()?.title === 'Deep' && app.savedBook(), { timeout: 30000, message: 'the new book' });

    const stored = book.chapters.map((chapter) => app.chapterFile(chapter.id));
    assert.equal(stored[0].trim(), QUOTES);
    const first = await waitUntil(() => shownChapter(app), { timeout: 30000, message: 'the imported chapter' });
    assert.deepEqual(first, { mode: 'source', text: stored[0] });
    assert.equal((await openChapter(app, 1, { text: stored[1] })).mode, 'source');
    assert.equal((await openChapter(app, 2, { text: PROSE })).mode, 'rich');
    app.requestClose();
    assert.equal(await app.exitStatus({ timeout: 30000 }), 0);
  } finally {
    await app.dispose();
    rmSync(folder, { recursive: true, force: true });
  }
});
