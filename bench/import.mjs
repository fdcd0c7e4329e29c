#!/usr/bin/env node
// Importing manuscripts through the New-book dialog in the real window, against a bare read of
// the same file in the same page: the corpus novel as Markdown and text, the novel as a word
// processor's text export (one paragraph to a line), a 10 MB Markdown file of one paragraph and
// a Word file of 100,000 short paragraphs and one of 3,000 footnotes.
//   - proposal: from the file input's change to the commit that shows the proposed chapters;
//   - longest block: the longest stretch in which the page ran no timer, until the proposal was
//     committed (the file read and proposed) and until it painted;
//   - baseline: the chosen File's bytes read, decoded as strict UTF-8 and split into lines; for
//     a Word file, its document part inflated, decoded and split into paragraphs;
//   - proposal painted: to the first frame painted with the proposal, its preview laid out;
//   - Create book: from the click to the dialog's removal, the book created and saved;
//   - Create book painted: to the first frame painted after it, the chapter opened in the editor.
// Each run launches afresh (the library grows with every book created); medians of the runs.
//   node bench/import.mjs [--short]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchApp, waitForQuietPage, waitUntil } from '../tests/e2e/harness.mjs';
import { footnote, paragraph, wordFile } from '../tests/e2e/wordFixture.mjs';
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
      // A timer every few milliseconds: the longest gap between its runs is the page held.
      marks.lastBeat = performance.now();
      marks.longestBlock = 0;
      const beat = setInterval(() => {
        const now = performance.now();
        marks.longestBlock = Math.max(marks.longestBlock, now - marks.lastBeat);
        marks.lastBeat = now;
        if (marks.proposed) clearInterval(beat);
      }, 5);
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
  // A timer set in a frame's callback runs once that frame has been laid out and painted.
  const afterPaint = (key) => requestAnimationFrame(() => setTimeout(() => (marks[key] = performance.now()), 0));
  new MutationObserver(() => {
    if (marks.chosen && !marks.proposed && document.querySelector('.import-preview nav button')) {
      marks.proposed = performance.now();
      // The stretch still running ends with the proposal's commit: the file read, converted and proposed.
      marks.readingBlock = Math.max(marks.longestBlock, marks.proposed - marks.lastBeat);
      afterPaint('proposedPainted');
    }
    if (marks.confirmed && !marks.created && !document.querySelector('dialog.import-dialog')) {
      marks.created = performance.now();
      afterPaint('createdPainted');
    }
  }).observe(document.body, { childList: true, subtree: true });
}

// In the page: the bare work on the same File, three times, the median answered. A Word file's
// document part is found by its local header, as the files made here write its sizes there.
async function bareRead() {
  const documentPart = async (bytes) => {
    const view = new DataView(bytes.buffer);
    for (let at = 0; view.getUint32(at, true) === 0x04034b50; ) {
      const size = view.getUint32(at + 18, true);
      const nameLength = view.getUint16(at + 26, true);
      const start = at + 30 + nameLength + view.getUint16(at + 28, true);
      if (new TextDecoder().decode(bytes.subarray(at + 30, at + 30 + nameLength)) === 'word/document.xml') {
        const inflated = new Blob([bytes.subarray(start, start + size)]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
        return new Uint8Array(await new Response(inflated).arrayBuffer());
      }
      at = start + size;
    }
    throw new Error('no document part');
  };
  const times = [];
  for (let i = 0; i < 3; i += 1) {
    const start = performance.now();
    const file = window.__importMarks.file;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const word = file.name.endsWith('.docx');
    const text = new TextDecoder('utf-8', { fatal: true }).decode(word ? await documentPart(bytes) : bytes);
    window.__bareLines = text.split(word ? '</w:p>' : '\n').length;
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
    await app.waitFor(() => window.__importMarks.proposedPainted, { timeout: 600000, message: 'the proposal' });
    const bare = (await app.executeAsync(bareRead)).value;
    await clickButton(app, 'Create book', '.import-footer');
    await app.waitFor(() => window.__importMarks.createdPainted, { timeout: 600000, message: 'the book created' });
    const marks = await app.execute(() => ({ ...window.__importMarks, file: undefined }));
    return {
      proposal: marks.proposed - marks.chosen,
      proposalPainted: marks.proposedPainted - marks.chosen,
      readingBlock: marks.readingBlock,
      block: marks.longestBlock,
      bare,
      create: marks.created - marks.confirmed,
      createPainted: marks.createdPainted - marks.confirmed,
    };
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
  console.log(row('longest block until the proposal', median('readingBlock')));
  console.log(row('longest block until the proposal painted', median('block')));
  console.log(row('proposal painted', median('proposalPainted')));
  console.log(`  ratio proposal painted / baseline (median): ${(median('proposalPainted') / median('bare')).toFixed(1)}`);
  console.log(row('Create book to the dialog closed', median('create')));
  console.log(`  ratio Create book / baseline (median): ${(median('create') / median('bare')).toFixed(1)}`);
  console.log(row('Create book painted', median('createPainted')));
}

const novelText = readFileSync(join(corpus, 'moby-dick.txt'), 'utf8');

// The cases a run is limited to, by name, when any are named: node bench/import.mjs [--short] [name…]
const only = process.argv.slice(2).filter((arg) => !arg.startsWith('--'));
const wanted = (name) => only.length === 0 || only.some((part) => name.includes(part));

console.log(`load average ${loadavg().map((load) => load.toFixed(1)).join(' ')}; medians of ${runs} run(s)`);
if (wanted('moby-dick.md')) await bench('moby-dick.md', join(corpus, 'moby-dick.md'));
if (wanted('moby-dick.txt')) await bench('moby-dick.txt', join(corpus, 'moby-dick.txt'));
const folder = mkdtempSync(join(tmpdir(), 'tessaline-import-bench-'));
try {
  const made = (name, content) => {
    const path = join(folder, name);
    writeFileSync(path, content);
    return path;
  };
  // A word processor's text export: one paragraph to a line, no blank lines between.
  if (wanted('one paragraph to a line')) await bench('moby-dick.txt one paragraph to a line', made('exported.txt', novelText.replace(/\n\n+/g, '\n')));
  // The novel on one line: the proposal must grow with the length, not its square.
  const oneLine = novelText.replace(/\s+/g, ' ');
  if (wanted('on one line')) await bench('moby-dick.txt on one line', made('one-line.txt', oneLine));
  const markdown = readFileSync(join(corpus, 'moby-dick.md'), 'utf8').replace(/\s+/g, ' ');
  if (wanted('10 MB')) await bench('10 MB of Markdown in one paragraph', made('one-paragraph.md', markdown.repeat(Math.floor(10_000_000 / Buffer.byteLength(markdown)))));
  const sentences = novelText.split(/(?<=[.!?]) /).map((sentence) => sentence.replace(/[<&>\n]/g, ' ').slice(0, 80));
  const shortParagraphs = Array.from({ length: 100_000 }, (_, at) => paragraph(sentences[at % sentences.length])).join('');
  if (wanted('100,000')) await bench('Word file of 100,000 short paragraphs', made('short-paragraphs.docx', wordFile(shortParagraphs)));
  // Each note goes to the end of its chapter: the notes must be found and placed in time growing with their number.
  const cited = (at) => `<w:p><w:r><w:t>${sentences[at]}</w:t></w:r><w:r><w:footnoteReference w:id="${at + 1}"/></w:r></w:p>`;
  const notedBody = Array.from({ length: 3000 }, (_, at) => (at % 100 === 0 ? paragraph(`Chapter ${at / 100 + 1}`) : '') + cited(at)).join('');
  const notes = Array.from({ length: 3000 }, (_, at) => footnote(at + 1, sentences[at + 3000])).join('');
  if (wanted('footnotes')) await bench('Word file of 3,000 footnotes', made('footnotes.docx', wordFile(notedBody, notes)));
} finally {
  rmSync(folder, { recursive: true, force: true });
}
