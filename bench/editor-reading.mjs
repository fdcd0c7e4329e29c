#!/usr/bin/env node
// Opening a chapter in the real web view, from a click on it in the chapter list until its editor
// stands in the page, laid out: chapters nested thousands deep or leaving thousands of marks open,
// each against prose of the same length, the corpus novel as one chapter, and chapters of many
// megabytes against the novel and against prose of the length the source editor shows at a time. The script times
// the page from outside, through WebDriver; the page itself keeps no timings.
//   node bench/editor-reading.mjs [--short]
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { launchOnChapters, repoRoot, waitForQuietPage } from '../tests/e2e/harness.mjs';
import { formatRow, summarise } from './editor/statistics.mjs';

const rounds = process.argv.includes('--short') ? 3 : 9;
// The shared corpus lies beside the checkout.
const novel = readFileSync(join(repoRoot, '..', 'shared', 'corpus', 'moby-dick.md'), 'utf8');
const prose = (length) => 'The whale swam far. '.repeat(Math.ceil(length / 20)).slice(0, length);

const hostile = [
  ['8,000 nested quotes', `${'>'.repeat(8000)} deep`],
  ['4,000 nested list items on one line', `${'- '.repeat(4000)}deep`],
  ['20,000 emphasis marks never closed', '*a '.repeat(20000)],
  ['500 nested quotes, the deepest shown rich', `${'>'.repeat(500)} deep`],
  ['64 nested list items on one line, the deepest shown rich', `${'- '.repeat(64)}deep`],
];
const windowProse = prose(16_000);
const large = [
  ['10 MB in one paragraph', prose(10_000_000)],
  ['100,000 short paragraphs', Array.from({ length: 100_000 }, (_, i) => `The whale swam far, and the sea was calm, number ${i}.`).join('\n\n')],
];
// A short chapter is opened between two timed ones, so each timed opening starts afresh.
const chapters = [
  'A short chapter.',
  novel,
  ...hostile.flatMap(([, text]) => [text, prose(text.length)]),
  windowProse,
  ...large.map(([, text]) => text),
];
const firstLarge = chapters.length - large.length;

// Run in the page: clicks the chapter's row and answers once its editor (or what stands in its
// place) is in the writing pane and laid out; answers null at once for the open chapter.
function openChapter(index) {
  const shownEditor = () => document.querySelector('.manuscript .rich-prose, .manuscript .source-prose, .manuscript [role="alert"]');
  const row = document.querySelectorAll('.chapter-row .chapter-link')[index];
  if (row.getAttribute('aria-current') === 'page') return Promise.resolve(null);
  return new Promise((resolve) => {
    const before = shownEditor();
    const start = performance.now();
    const observer = new MutationObserver(() => {
      const editor = shownEditor();
      if (!editor || editor === before) return;
      editor.getBoundingClientRect();
      observer.disconnect();
      const mode = editor.classList.contains('rich-prose') ? 'rich' : editor.classList.contains('source-prose') ? 'source' : 'notice';
      resolve({ ms: performance.now() - start, mode });
    });
    observer.observe(document.querySelector('.manuscript'), { childList: true, subtree: true });
    row.click();
  });
}

async function open(app, index) {
  const opened = await app.executeAsync(openChapter, index);
  if (!opened.ok) throw new Error(opened.error);
  await app.executeAsync(waitForQuietPage);
  return opened.value;
}

console.log(`load average ${loadavg().map((load) => load.toFixed(1)).join(' ')}`);
const { app } = await launchOnChapters(chapters);
try {
  // The novel's opening, and the page's own work after it, may take longer than WebDriver's
  // usual half minute on a loaded machine.
  await app.session('POST', '/timeouts', { script: 300000 });
  await app.find('.rich-prose');
  await app.executeAsync(waitForQuietPage);
  const samples = chapters.map(() => []);
  const modes = [];
  for (let round = 0; round < rounds; round += 1) {
    for (let index = 1; index < chapters.length; index += 1) {
      await open(app, 0);
      const { ms, mode } = await open(app, index);
      samples[index].push(ms);
      modes[index] = mode;
    }
  }
  const median = (index) => summarise(samples[index]).median;
  console.log(`Opening a chapter, ${rounds} openings each`);
  console.log(formatRow(`  the corpus novel (${novel.length.toLocaleString('en-GB')} characters)`, summarise(samples[1])));
  hostile.forEach(([name, text], i) => {
    const index = 2 + 2 * i;
    console.log(formatRow(`  ${name} (${modes[index]})`, summarise(samples[index])));
    console.log(formatRow(`  prose of the same length (${text.length.toLocaleString('en-GB')})`, summarise(samples[index + 1])));
    console.log(`    ratio to prose (median): ${(median(index) / median(index + 1)).toFixed(2)}`);
  });
  const windowIndex = firstLarge - 1;
  console.log(formatRow(`  prose of a window's length (${windowProse.length.toLocaleString('en-GB')}, ${modes[windowIndex]})`, summarise(samples[windowIndex])));
  large.forEach(([name, text], i) => {
    const index = firstLarge + i;
    console.log(formatRow(`  ${name} (${text.length.toLocaleString('en-GB')} characters, ${modes[index]})`, summarise(samples[index])));
    console.log(`    ratio (median) to the novel: ${(median(index) / median(1)).toFixed(2)}, to prose of a window's length: ${(median(index) / median(windowIndex)).toFixed(2)}`);
  });
} finally {
  await app.dispose();
}
