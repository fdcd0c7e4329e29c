#!/usr/bin/env node
// The command bridge in the real web view: a small command's round trip, and the page-side
// serialisation and the round trip of the two largest arguments the page sends (a save of a
// library of 5 books × 40 chapters × 5,000 words; an import of a 10 MiB manuscript). The large
// requests are built to fail right after the core has read them, so the disk plays no part;
// the core's share is measured against the bare parser by bridge_args_bench.
//   node bench/bridge-roundtrip.mjs [--short] [build dir]
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const args = process.argv.slice(2);
const short = args.includes('--short');
const buildArg = args.find((arg) => !arg.startsWith('--'));
if (buildArg) process.env.TESSALINE_BUILD_DIR = resolve(buildArg);
const { launchApp } = await import('../tests/e2e/harness.mjs');

// The corpus novel where it is at hand (in the shared folder beside the checkout), generated
// words elsewhere.
const corpus = fileURLToPath(new URL('../../shared/corpus/moby-dick.txt', import.meta.url));
const words = existsSync(corpus)
  ? readFileSync(corpus, 'utf8').split(/\s+/).filter(Boolean).slice(0, 50_000)
  : Array.from({ length: 50_000 }, (_, i) => `word${i % 977}`);
const app = await launchApp();
try {
  const result = await app.executeAsync(
    async (corpus, rounds) => {
      const bridge = window.__tessalineBridge;
      const stats = (times) => {
        const sorted = [...times].sort((a, b) => a - b);
        const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
        return { median: at(0.5), p95: at(0.95), runs: sorted.length };
      };
      const time = async (fn) => {
        const start = performance.now();
        await fn();
        return performance.now() - start;
      };
      const repeat = async (count, fn) => {
        const times = [];
        for (let i = 0; i < count; i += 1) times.push(await time(fn));
        return stats(times);
      };
      const failing = (promise) => promise.then(() => { throw new Error('the request was accepted'); }, (error) => error);

      // The library as the page holds it; `revision: -1` makes the core refuse it once read.
      let cursor = 0;
      const chapterText = () => {
        const out = [];
        for (let i = 0; i < 5000; i += 1) out.push(corpus[(cursor + i) % corpus.length]);
        cursor += 5000;
        return out.join(' ');
      };
      const manuscript = (b) => ({
        id: `book-${b}`,
        title: `Book ${b}`,
        chapters: Array.from({ length: 40 }, (_, c) => ({ id: `chapter-${c}`, title: `Chapter ${c + 1}`, content: chapterText() })),
        activeId: 'chapter-0',
      });
      const book = { ...manuscript(0), revision: -1, otherBooks: [1, 2, 3, 4].map(manuscript) };
      const source = new Uint8Array(10 * 1024 * 1024);
      for (let i = 0; i < source.length; i += 1) source[i] = (i * 2654435761) >>> 24;

      // Page side: what web/shell/bridge.ts does with these arguments (its byte writer, copied).
      const bytesToJsonArray = (bytes) => {
        const out = new Uint8Array(bytes.length * 4 + 2);
        let at = 0;
        out[at++] = 0x5b;
        for (let i = 0; i < bytes.length; i += 1) {
          const value = bytes[i];
          if (i > 0) out[at++] = 0x2c;
          if (value >= 100) out[at++] = 0x30 + ((value / 100) | 0);
          if (value >= 10) out[at++] = 0x30 + (((value / 10) | 0) % 10);
          out[at++] = 0x30 + (value % 10);
        }
        out[at++] = 0x5d;
        return new TextDecoder().decode(out.subarray(0, at));
      };
      const serialiseSave = () => `{"book":${JSON.stringify(book)}}`;
      const serialiseImport = () => `{"fileName":5,"source":${bytesToJsonArray(source)},"book":${JSON.stringify({ title: "x" })}}`;
      const saveText = serialiseSave();
      const importText = serialiseImport();

      return {
        small: await repeat(rounds * 20, () => bridge.invoke('account_status', '{}')),
        saveBytes: saveText.length,
        importBytes: importText.length,
        serialiseSave: await repeat(rounds, async () => serialiseSave()),
        serialiseImport: await repeat(Math.max(2, rounds / 2), async () => serialiseImport()),
        saveRoundTrip: await repeat(rounds, () => failing(bridge.invoke('save_book', saveText))),
        importRoundTrip: await repeat(Math.max(2, rounds / 2), () => failing(bridge.invoke('import_book', importText))),
        saveAnswer: await failing(bridge.invoke('save_book', saveText)),
        importAnswer: await failing(bridge.invoke('import_book', importText)),
      };
    },
    words,
    short ? 4 : 12,
  );
  if (!result.ok) throw new Error(result.error);
  const r = result.value;
  const ms = (s) => `median ${s.median.toFixed(2)} ms, p95 ${s.p95.toFixed(2)} ms (${s.runs} runs)`;
  console.log(`small command round trip (account_status): ${ms(r.small)}`);
  console.log(`save_book arguments, ${(r.saveBytes / 1e6).toFixed(1)} MB: serialise ${ms(r.serialiseSave)}`);
  console.log(`  round trip, core reads and refuses: ${ms(r.saveRoundTrip)}  (${r.saveAnswer.slice(0, 60)}…)`);
  console.log(`import_book arguments, ${(r.importBytes / 1e6).toFixed(1)} MB: serialise ${ms(r.serialiseImport)}`);
  console.log(`  round trip, core reads and refuses: ${ms(r.importRoundTrip)}  (${r.importAnswer.slice(0, 60)}…)`);
  console.log(`  ratio of the large round trips to the small one: save ${(r.saveRoundTrip.median / r.small.median).toFixed(0)}, import ${(r.importRoundTrip.median / r.small.median).toFixed(0)}`);
} finally {
  await app.dispose();
}
