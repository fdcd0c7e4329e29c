#!/usr/bin/env node
// Start-up time, from the process's start, against a bare WebKitGTK window (bench/startup_window.c)
// that loads the same built page until the page's load event (the window's load-finished alone
// sometimes comes before the page's script has run). Run side by side under one Xvfb, in turn,
// each start with fresh HOME, data, cache and runtime folders:
//   - a fresh data folder: the program's first revision on disk (page loaded, `load_book`
//     answered, the new book created and saved);
//   - an existing library of 200,000 words of the corpus novel: the first frame that shows the
//     workspace with its chapter.
// The program runs as its probe build, which reports the stages of its page's load and that
// frame; beside each total the stages show where the time goes.
//   node bench/startup.mjs [--short] [build dir]
import { spawn } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

const root = resolve(import.meta.dirname, '..');
const args = process.argv.slice(2);
const short = args.includes('--short');
const buildArg = args.find((arg) => !arg.startsWith('--'));
const build = resolve(root, buildArg ?? process.env.TESSALINE_BUILD_DIR ?? 'build');
process.env.TESSALINE_BUILD_DIR = build;
const identifier = 'com.ardenholt.marlowen';
const runs = short ? 3 : 9;
const libraryWords = 200_000;

const programs = {
  bare: [join(build, 'bench', 'startup_window'), join(build, 'page')],
  probe: [join(build, 'bench', 'tessaline-startup-probe')],
};
const stages = ['load-started', 'load-committed', 'load-finished'];
for (const [program] of Object.values(programs)) {
  if (!existsSync(program)) throw new Error(`${program} is missing: build the project first`);
}

const now = () => process.hrtime.bigint(); // the monotonic clock, as the probes report it
const milliseconds = (from, to) => Number(to - from) / 1e6;

async function startXvfb() {
  for (let display = 500 + Math.floor(Math.random() * 400); ; display += 1) {
    if (existsSync(`/tmp/.X11-unix/X${display}`) || existsSync(`/tmp/.X${display}-lock`)) continue;
    const server = spawn('Xvfb', [`:${display}`, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
    for (let waited = 0; waited < 5000 && server.exitCode === null; waited += 20) {
      if (existsSync(`/tmp/.X11-unix/X${display}`)) return { display: `:${display}`, server };
      await sleep(20);
    }
    server.kill('SIGKILL');
  }
}

/** Fresh folders for one start; `seed` (a data folder) is copied in as the program's own. */
function freshHome(seed) {
  const home = mkdtempSync(join(tmpdir(), 'tessaline-startup-'));
  const folders = { data: join(home, 'data'), config: join(home, 'config'), cache: join(home, 'cache'), runtime: join(home, 'runtime') };
  for (const folder of Object.values(folders)) mkdirSync(folder, { recursive: true, mode: 0o700 });
  if (seed) cpSync(seed, join(folders.data, identifier), { recursive: true });
  const env = {
    ...process.env,
    DISPLAY: xvfb.display,
    HOME: home,
    XDG_DATA_HOME: folders.data,
    XDG_CONFIG_HOME: folders.config,
    XDG_CACHE_HOME: folders.cache,
    XDG_RUNTIME_DIR: folders.runtime,
  };
  delete env.WAYLAND_DISPLAY;
  return { home, env, current: join(folders.data, identifier, 'manuscript', 'CURRENT') };
}

/**
 * Starts `program` and answers the milliseconds from its start to `reached`, which is given the
 * milestones the program reports ({name: monotonic ns}) and answers a time or nothing yet, with
 * those of the load's stages: {total, stages: {name: ms}}.
 */
async function timeStart([program, ...programArgs], { seed, reached }) {
  const { home, env, current } = freshHome(seed);
  const milestones = {};
  const started = now();
  const child = spawn(program, programArgs, { env, detached: true, stdio: ['ignore', 'pipe', 'ignore'] });
  const exited = new Promise((done) => child.on('exit', done));
  let buffered = '';
  child.stdout.on('data', (chunk) => {
    buffered += chunk;
    for (let end; (end = buffered.indexOf('\n')) >= 0; buffered = buffered.slice(end + 1)) {
      const [, name, at] = /^probe (\S+) (\d+)$/.exec(buffered.slice(0, end)) ?? [];
      if (name) milestones[name] ??= BigInt(at);
    }
  });
  try {
    for (const deadline = Date.now() + 30000; Date.now() < deadline && child.exitCode === null; await sleep(2)) {
      const at = reached(milestones, current);
      if (at === undefined) continue;
      const reachedStages = Object.fromEntries(stages.map((stage) => [stage, milliseconds(started, milestones[stage] ?? at)]));
      return { total: milliseconds(started, at), stages: reachedStages };
    }
    throw new Error(`${program} did not reach its milestone (exit ${child.exitCode})`);
  } finally {
    try {
      process.kill(-child.pid, 'SIGKILL'); // with its web and network processes
    } catch {}
    await exited;
    await sleep(100);
    rmSync(home, { recursive: true, force: true, maxRetries: 20, retryDelay: 50 });
  }
}

const milestone = (name) => (milestones) => milestones[name];
const firstRevisionOnDisk = (milestones, current) => (existsSync(current) ? now() : undefined);

/** 200,000 words of the corpus novel in chapters of about 1,500, stored by the program itself. */
async function seedLibrary() {
  const corpus = join(root, '..', 'shared', 'corpus', 'moby-dick.txt');
  const paragraphs = existsSync(corpus)
    ? readFileSync(corpus, 'utf8').split(/\n\s*\n/).map((p) => p.replace(/\s+/g, ' ').trim()).filter(Boolean)
    : Array.from({ length: 2000 }, (_, i) => Array.from({ length: 120 }, (_, w) => `word${(i * 120 + w) % 977}`).join(' '));
  const chapters = [];
  let words = 0;
  for (let i = 0; words < libraryWords; i += 1) {
    const paragraph = paragraphs[i % paragraphs.length];
    if (!chapters.length || chapters.at(-1).words >= 1500) chapters.push({ words: 0, text: [] });
    chapters.at(-1).text.push(paragraph);
    const count = paragraph.split(' ').length;
    chapters.at(-1).words += count;
    words += count;
  }
  const { launchApp } = await import('../tests/e2e/harness.mjs');
  const app = await launchApp();
  try {
    await app.find('.workspace'); // the page has stored its new book
    const { value: book } = await app.invoke('load_book');
    book.title = 'The library';
    book.chapters = chapters.map((chapter, i) => ({ id: `chapter-${i + 1}`, title: `Chapter ${i + 1}`, content: chapter.text.join('\n\n') }));
    book.activeId = book.chapters[0].id;
    const saved = await app.invoke('save_book', { book });
    if (!saved.ok) throw new Error(saved.error);
  } finally {
    await app.dispose({ keepHome: true });
  }
  const seed = mkdtempSync(join(tmpdir(), 'tessaline-startup-library-'));
  cpSync(app.dataDir, seed, { recursive: true });
  rmSync(app.root, { recursive: true, force: true, maxRetries: 20, retryDelay: 50 });
  return { seed, words, chapters: chapters.length };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Figures mean little on a busy machine; say how busy it was.
console.log(`load average ${loadavg().map((load) => load.toFixed(1)).join(' ')}`);
const xvfb = await startXvfb();
const library = await seedLibrary();
try {
  const cases = [
    ['bare window: page loaded', () => timeStart(programs.bare, { reached: milestone('page-loaded') })],
    ['fresh data folder: first revision on disk', () => timeStart(programs.probe, { reached: firstRevisionOnDisk })],
    [`${library.words.toLocaleString('en-GB')}-word library: workspace shown`, () => timeStart(programs.probe, { seed: library.seed, reached: milestone('workspace') })],
  ];
  const times = cases.map(() => []);
  // In turn, so that the machine's drift falls on all of them alike.
  for (let run = 0; run < runs; run += 1) {
    for (let i = 0; i < cases.length; i += 1) {
      const at = (run + i) % cases.length;
      times[at].push(await cases[at][1]());
    }
  }
  const totals = times.map((starts) => starts.map((start) => start.total));
  const column = (text) => String(text).padStart(11);
  console.log(`start-up, median of ${runs} starts each, ms from the process's start (${library.chapters} chapters in the library)`);
  console.log(`  ${''.padEnd(46)}${stages.map((stage) => column(stage.slice(5))).join('')}${column('total')}   ratio to the bare window (median of the rounds')`);
  cases.forEach(([name], i) => {
    const stageMedians = stages.map((stage) => column(median(times[i].map((start) => start.stages[stage])).toFixed(0)));
    // Each round's own ratio first: a busy spell then weighs on both sides of it alike.
    const ratio = i === 0 ? '' : median(totals[i].map((total, round) => total / totals[0][round])).toFixed(2);
    console.log(`  ${name.padEnd(46)}${stageMedians.join('')}${column(median(totals[i]).toFixed(0))}   ${ratio.padEnd(5)} [${totals[i].map((t) => t.toFixed(0)).join(' ')}]`);
  });
} finally {
  xvfb.server.kill('SIGKILL');
  rmSync(library.seed, { recursive: true, force: true });
}
