#!/usr/bin/env node
// Importing the corpus novel through the New-book dialog in the real window, against a bare
// read of the same file in the same page.
//   - proposal: from the file input's change to the commit that shows the proposed chapters;
//   - baseline: the chosen File's bytes read, decoded as strict UTF-8 and split into lines;
//   - Create book: from the click to the dialog's removal, the book created and saved.
// Each run launches afresh (the library grows with every book created); medians of the runs.
//   node bench/import.mjs [--short]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchApp, waitForQuietPage, waitUntil } from '../tests/e2e/harness.mjs';
import { summarise } from './editor/statistics.mjs';

const short = process.argv.includes('--short');
const runs = short ? 1 : 3;
const corpus = fileURLToPath(new URL('../../shared/corpus', import.meta.url));

// In the page: notes when a file is chosen and when the proposal is committed, and when Create
// book is clicked and the dialog goes.
function instrument() {
  const marks = (window.__importMarks = {});
  document.addEventListener(
    'change',
    (event) => {
      if (event.target.type !== 'file') return;
      marks.chosen = performance.now();
      marks.file = event.target.files[0];
    },
    true,
  );
  document.addEventListener(
    'click',
    (event) => {
      if (event.target.closest?.('.import-confirm')) marks.confirmed = performance.now();
    },
    true,
  );
  new MutationObserver(() => {
    if (marks.chosen && !marks.proposed && document.querySelector('.import-preview nav button')) marks.proposed = performance.now();
    if (marks.confirmed && !marks.created && !document.querySelector('dialog.import-dialog')) marks.created = performance.now();
  }).observe(document.body, { childList: true, subtree: true });
}

// In the page: the bare work on the same File, three times, the median answered.
async function bareRead() {
  const times = [];
  for (let i = 0; i < 3; i += 1) {
    const start = performance.now();
    const bytes = new Uint8Array(await window.__importMarks.file.arrayBuffer());
    window.__bareLines = new TextDecoder('utf-8', { fatal: true }).decode(bytes).split('\n').length;
    times.push(performance.now() - start);
  }
  return times.sort((a, b) => a - b)[1];
}

async function clickButton(app, text, scope) {
  const element = await waitUntil(
    () =>
      app.execute(
        (wanted, css) => [...document.querySelectorAll(`${css} button`)].find((button) => button.textContent.trim() === wanted) ?? null,
        text,
        scope,
      ),
    { message: `“${text}”` },
  );
  await app.click(element);
}

async function importOnce(path) {
  const app = await launchApp();
  try {
    await app.find('.workspace');
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });
    if (!(await app.exists('.workspace.navigation-open'))) await app.click('.navigation-toggle');
    await app.click('.context-toggle');
    await clickButton(app, 'New book…', '#book-context');
    await app.find('dialog.import-dialog[open]');
    await app.click('.new-book-mode label:last-child input');
    await app.execute(instrument);
    // The page's own work after start (its first check of the chapter among it) is over first.
    await app.executeAsync(waitForQuietPage);
    await app.type('.import-file input[type=file]', path);
    await app.waitFor(() => window.__importMarks.proposed, { timeout: 600000, message: 'the proposal' });
    const bare = (await app.executeAsync(bareRead)).value;
    await clickButton(app, 'Create book', '.import-footer');
    await app.waitFor(() => window.__importMarks.created, { timeout: 600000, message: 'the book created' });
    const marks = await app.execute(() => ({ ...window.__importMarks, file: undefined }));
    return { proposal: marks.proposed - marks.chosen, bare, create: marks.created - marks.confirmed };
  } finally {
    await app.dispose();
  }
}

const row = (label, ms) => `  ${label.padEnd(36)} ${ms.toFixed(0).padStart(7)} ms`;

async function bench(name, path) {
  const samples = [];
  for (let i = 0; i < runs; i += 1) samples.push(await importOnce(path));
  const median = (key) => summarise(samples.map((sample) => sample[key])).median;
  console.log(`\n${name}`);
  console.log(row('bare read, decode and split (baseline)', median('bare')));
  console.log(row('proposal after choosing the file', median('proposal')));
  console.log(`  ratio proposal / baseline (median): ${(median('proposal') / median('bare')).toFixed(1)}`);
  console.log(row('Create book to the dialog closed', median('create')));
}

console.log(`load average ${loadavg().map((load) => load.toFixed(1)).join(' ')}; medians of ${runs} run(s)`);
await bench('moby-dick.md', join(corpus, 'moby-dick.md'));
await bench('moby-dick.txt', join(corpus, 'moby-dick.txt'));
// The novel on one line: the proposal must grow with the length, not its square.
const folder = mkdtempSync(join(tmpdir(), 'tessaline-import-bench-'));
try {
  const oneLine = join(folder, 'one-line.txt');
  writeFileSync(oneLine, readFileSync(join(corpus, 'moby-dick.txt'), 'utf8').replace(/\s+/g, ' '));
  await bench('moby-dick.txt on one line', oneLine);
} finally {
  rmSync(folder, { recursive: true, force: true });
}
