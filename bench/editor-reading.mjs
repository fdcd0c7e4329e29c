#!/usr/bin/env node
// The rich editor's check that its reading of a chapter shows all of it (the chapter rendered by
// marked, read by the page's HTML parser, against the editor's document), against the whole
// opening of that chapter: the corpus novel as one chapter, in the real web view. The page keeps
// both durations of its last opening in its performance timeline; each opening is a reload.
//   node bench/editor-reading.mjs [--short]
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { launchOnChapter, repoRoot } from '../tests/e2e/harness.mjs';
import { formatRow, summarise } from './editor/statistics.mjs';

const openings = process.argv.includes('--short') ? 2 : 7;
// The shared corpus lies beside the checkout.
const novel = readFileSync(join(repoRoot, '..', 'shared', 'corpus', 'moby-dick.md'), 'utf8');

const lastDuration = (name) => performance.getEntriesByName(name).at(-1)?.duration ?? null;

console.log(`load average ${loadavg().map((load) => load.toFixed(1)).join(' ')}`);
const app = await launchOnChapter(novel);
try {
  const checks = [];
  const opened = [];
  for (let i = 0; i < openings; i += 1) {
    await app.execute(() => {
      window.__beforeReload = true;
      location.reload();
    });
    const times = await app.waitFor(
      `() => !window.__beforeReload && document.querySelector('.rich-prose') && (${lastDuration})('chapter opening') !== null
        && [(${lastDuration})('chapter reading check'), (${lastDuration})('chapter opening')]`,
      { timeout: 120000, message: 'the novel to open' },
    );
    checks.push(times[0]);
    opened.push(times[1]);
  }
  console.log(`The corpus novel as one chapter (${novel.length.toLocaleString('en-GB')} characters), ${openings} openings`);
  console.log(formatRow('  opening (mode decision to rich editor built)', summarise(opened)));
  console.log(formatRow('  reading check', summarise(checks)));
  const ratio = summarise(checks).median / summarise(opened).median;
  console.log(`  ratio reading check / opening (median): ${ratio.toFixed(3)}`);
} finally {
  await app.dispose();
}
