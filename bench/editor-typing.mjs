#!/usr/bin/env node
// Typing latency of the rich chapter editor on chapters of 5,000, 20,000 and 50,000 words, and in
// the web view a chapter of the corpus novel's book against a book of that chapter alone.
//   node bench/editor-typing.mjs            in the real web view when the end-to-end harness and the
//                                           tessaline-e2e executable (TESSALINE_BUILD_DIR) exist, else jsdom
//   node bench/editor-typing.mjs --jsdom    under jsdom only (hot spots; no layout or paint)
//   node bench/editor-typing.mjs --short    fewer keys, for a quick run
import { existsSync } from 'node:fs';
import { loadavg } from 'node:os';
import path from 'node:path';
import { runJsdom } from './editor/jsdomTyping.mjs';

const args = new Set(process.argv.slice(2));
const sizes = [5_000, 20_000, 50_000];
const keys = args.has('--short') ? 30 : 200;
const bookKeys = args.has('--short') ? 30 : 80;
const bookRounds = args.has('--short') ? 2 : 6;
const harness = path.resolve(import.meta.dirname, '../tests/e2e/harness.mjs');

async function webViewAvailable() {
  if (args.has('--jsdom') || !existsSync(harness)) return false;
  const { appBinary } = await import(harness);
  return existsSync(appBinary);
}

// Latency figures mean little on a busy machine; say how busy it was.
console.log(`load average ${loadavg().map((load) => load.toFixed(1)).join(' ')}`);
if (await webViewAvailable()) {
  const { runWebView } = await import('./editor/webViewTyping.mjs');
  await runWebView({ sizes, keys, bookKeys, bookRounds });
} else {
  await runJsdom({ sizes, keys });
}
