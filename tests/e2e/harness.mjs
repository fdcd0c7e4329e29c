// Drives the real application window under Xvfb through WebKitWebDriver.
// Every launch gets its own display, WebDriver, temporary HOME and XDG folders.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, chmodSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, afterEach } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

export const repoRoot = resolve(new URL('../..', import.meta.url).pathname);
export const buildDir = resolve(process.env.TESSALINE_BUILD_DIR ?? join(repoRoot, 'build'));
export const appBinary = join(buildDir, 'tessaline-e2e');
export const identifier = 'com.ardenholt.marlowen';

const W3C_ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

async function freePort() {
  return new Promise((done, failed) => {
    const server = createServer();
    server.unref();
    server.on('error', failed);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

export async function waitUntil(check, { timeout = 10000, interval = 50, message = 'condition' } = {}) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    await sleep(interval);
  }
  throw new Error(`timed out waiting for ${message}${last instanceof Error ? `: ${last.message}` : ''}`);
}

async function startXvfb() {
  for (let display = 90 + Math.floor(Math.random() * 400); ; display += 1) {
    if (existsSync(`/tmp/.X11-unix/X${display}`) || existsSync(`/tmp/.X${display}-lock`)) continue;
    const server = spawn('Xvfb', [`:${display}`, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], { stdio: 'ignore', detached: true });
    const ready = await waitUntil(() => existsSync(`/tmp/.X11-unix/X${display}`) || server.exitCode !== null, {
      timeout: 5000,
      message: 'Xvfb',
    }).catch(() => false);
    if (ready && server.exitCode === null) return { display: `:${display}`, server };
    killGroup(server);
  }
}

// A desktop entry that records every address the link opener hands to the desktop, and the
// font configuration named in the environment it was started with.
function installLinkRecorder(home, xdgData, xdgConfig) {
  const log = join(home, 'opened-links.txt');
  const script = join(home, 'record-link');
  const fonts = `${log}.fontconfig`;
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "\${FONTCONFIG_FILE-unset}" >> '${fonts}'\nprintf '%s\\n' "$1" >> '${log}'\n`);
  chmodSync(script, 0o755);
  const schemes = ['http', 'https', 'mailto', 'tel'].map((s) => `x-scheme-handler/${s}`);
  mkdirSync(join(xdgData, 'applications'), { recursive: true });
  writeFileSync(
    join(xdgData, 'applications', 'link-recorder.desktop'),
    `[Desktop Entry]\nType=Application\nName=Link recorder\nExec=${script} %u\nNoDisplay=true\nMimeType=${schemes.join(';')};\n`,
  );
  mkdirSync(xdgConfig, { recursive: true });
  const defaults = schemes.map((s) => `${s}=link-recorder.desktop`).join('\n');
  writeFileSync(join(xdgConfig, 'mimeapps.list'), `[Default Applications]\n${defaults}\n`);
  return log;
}

// Each launch on a folder writes files of its own: the wrapper of an earlier launch on the same
// folder may still record that launch's end while the next one runs.
let launches = 0;
const launchFiles = (root, launch) => ({
  launcher: join(root, `launch-${launch}`),
  pid: join(root, `app-${launch}.pid`),
  exitStatus: join(root, `exit-status-${launch}`),
});

// The driver starts this wrapper, which records the application's pid and exit status.
function writeLauncher(files, binary) {
  const { launcher } = files;
  writeFileSync(
    launcher,
    `#!/bin/sh
"${binary}" "$@" &
child=$!
echo $child > '${files.pid}'
trap 'kill -TERM $child 2>/dev/null' TERM INT
wait $child
status=$?
echo $status > '${files.exitStatus}'
exit $status
`,
  );
  chmodSync(launcher, 0o755);
  return launcher;
}

class WebDriver {
  constructor(base) {
    this.base = base;
  }

  async request(method, path, body) {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: body === undefined ? {} : { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json().catch(() => ({}));
    if (!response.ok) {
      const error = new Error(`${method} ${path}: ${reply.value?.error ?? response.status}: ${reply.value?.message ?? ''}`);
      error.webdriver = reply.value;
      throw error;
    }
    return reply.value;
  }
}

export class ElementRef {
  constructor(id) {
    this.id = id;
  }
  // Passed to `execute`, it arrives in the page as the element itself.
  toJSON() {
    return { [W3C_ELEMENT]: this.id };
  }
}

const asElement = (value) =>
  value && typeof value === 'object' && W3C_ELEMENT in value ? new ElementRef(value[W3C_ELEMENT]) : value;

export class App {
  constructor(parts) {
    Object.assign(this, parts);
  }

  // --- paths on the real disk -------------------------------------------------------------
  get dataDir() {
    return join(this.xdgData, identifier);
  }
  get manuscriptDir() {
    return join(this.dataDir, 'manuscript');
  }
  currentRevision() {
    const pointer = join(this.manuscriptDir, 'CURRENT');
    return existsSync(pointer) ? Number(readFileSync(pointer, 'utf8')) : 0;
  }
  revisionDir(revision = this.currentRevision()) {
    return join(this.manuscriptDir, `revision-${revision}`);
  }
  // The newest saved book file, parsed, or null before the first save.
  savedBook() {
    const revision = this.currentRevision();
    if (!revision) return null;
    return JSON.parse(readFileSync(join(this.revisionDir(revision), 'workspace-scribbles.json'), 'utf8'));
  }
  chapterFile(chapterId, revision = this.currentRevision()) {
    return readFileSync(join(this.revisionDir(revision), `${chapterId}.md`), 'utf8');
  }
  revisions() {
    if (!existsSync(this.manuscriptDir)) return [];
    return readdirSync(this.manuscriptDir)
      .filter((name) => /^revision-\d+$/.test(name))
      .map((name) => Number(name.slice('revision-'.length)))
      .sort((a, b) => a - b);
  }
  openedLinks() {
    return existsSync(this.linkLog) ? readFileSync(this.linkLog, 'utf8').split('\n').filter(Boolean) : [];
  }
  // For each opened link, FONTCONFIG_FILE as the program that opened it found it ("unset" when not set).
  openedLinkFontConfigs() {
    const file = `${this.linkLog}.fontconfig`;
    return existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter(Boolean) : [];
  }

  // --- the page ---------------------------------------------------------------------------
  session(method, path, body) {
    return this.driver.request(method, `/session/${this.sessionId}${path}`, body);
  }

  // Runs `fn` (a function or its source) in the page with `args`; returns its value, with any
  // element in it (or in an array it returns) as an ElementRef.
  async execute(fn, ...args) {
    const value = await this.session('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args });
    return Array.isArray(value) ? value.map(asElement) : asElement(value);
  }

  // Awaits `fn`'s promise in the page. Rejections come back as {error}.
  async executeAsync(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then((value) => done({ ok: true, value: value === undefined ? null : value }),
              (error) => done({ ok: false, error: typeof error === 'string' ? error : String(error && error.message || error) }));`;
    return this.session('POST', '/execute/async', { script, args });
  }

  // Invokes a core command through the real bridge: {ok, value} or {ok: false, error}.
  invoke(cmd, args = {}) {
    return this.executeAsync(
      (command, argsText) => window.__tessalineBridge.invoke(command, argsText),
      cmd,
      JSON.stringify(args),
    );
  }

  // Waits for the first element matching `css`; returns a reference the other calls take.
  async find(css, { timeout = 10000 } = {}) {
    return waitUntil(
      async () => {
        const found = await this.findAll(css);
        return found[0] ?? null;
      },
      { timeout, message: css },
    );
  }
  async findAll(css) {
    const found = await this.session('POST', '/elements', { using: 'css selector', value: css });
    return found.map((element) => new ElementRef(element[W3C_ELEMENT]));
  }
  element(target) {
    return target instanceof ElementRef ? target : this.find(target);
  }
  async exists(css) {
    return (await this.findAll(css)).length > 0;
  }
  // Each takes a CSS selector or an element from `find`.
  async click(target) {
    const { id } = await this.element(target);
    await this.session('POST', `/element/${id}/click`, {});
  }
  // Types into the element through real key events.
  async type(target, text) {
    const { id } = await this.element(target);
    await this.session('POST', `/element/${id}/value`, { text });
  }
  async text(target) {
    const { id } = await this.element(target);
    return this.session('GET', `/element/${id}/text`);
  }
  // Presses the keys of each text one after another in the focused element.
  async keys(...sequence) {
    const actions = [];
    for (const key of sequence.flat()) {
      for (const ch of Array.from(key)) actions.push({ type: 'keyDown', value: ch }, { type: 'keyUp', value: ch });
    }
    await this.session('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.session('DELETE', '/actions');
  }
  // A chord such as Keys.CONTROL + 's': modifiers down, key, all up.
  async chord(...keys) {
    const down = keys.map((value) => ({ type: 'keyDown', value }));
    const up = keys.slice().reverse().map((value) => ({ type: 'keyUp', value }));
    await this.session('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [...down, ...up] }] });
    await this.session('DELETE', '/actions');
  }
  waitFor(fn, options) {
    return waitUntil(() => this.execute(fn), options);
  }
  windowRect() {
    return this.session('GET', '/window/rect');
  }
  setWindowRect(rect) {
    return this.session('POST', '/window/rect', rect);
  }
  async screenshot(path) {
    const png = await this.session('GET', '/screenshot');
    writeFileSync(path, Buffer.from(png, 'base64'));
    return path;
  }

  // --- the desktop around the window -------------------------------------------------------
  env() {
    return { ...process.env, DISPLAY: this.display, HOME: this.home, XDG_DATA_HOME: this.xdgData, XDG_CONFIG_HOME: this.xdgConfig };
  }
  xdotool(...args) {
    return execFileSync('xdotool', args, { env: this.env(), encoding: 'utf8' }).trim();
  }
  windowId() {
    return this.xdotool('search', '--onlyvisible', '--name', '^Tessaline$').split('\n')[0];
  }
  // The window manager's close request, as the title bar's close button sends it; pass the
  // window's id from `windowId` to send it without looking the window up first.
  requestClose(window = this.windowId()) {
    execFileSync(join(buildDir, 'wm_close'), [window], { env: this.env() });
  }
  get pid() {
    return Number(readFileSync(this.files.pid, 'utf8'));
  }
  isRunning() {
    if (existsSync(this.files.exitStatus)) return false;
    try {
      process.kill(this.pid, 0);
      return true;
    } catch {
      return false;
    }
  }
  // The application's web processes (the page's renderers), by pid.
  webProcesses() {
    return readdirSync('/proc')
      .filter((name) => /^\d+$/.test(name))
      .filter((name) => {
        try {
          const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
          const [, command, rest] = /^\d+ \((.*)\) (.*)$/s.exec(stat);
          return command.startsWith('WebKitWebProces') && Number(rest.split(' ')[1]) === this.pid;
        } catch {
          return false; // gone meanwhile
        }
      })
      .map(Number);
  }
  // Kills the page's web process, as a crash would end it.
  killWebProcess() {
    const pids = this.webProcesses();
    if (pids.length === 0) throw new Error('the application has no web process');
    for (const pid of pids) process.kill(pid, 'SIGKILL');
    return pids;
  }
  // The application's exit status once it has ended. The bound only catches a hang: on a loaded
  // machine a save and quit may take many seconds.
  async exitStatus({ timeout = 60000 } = {}) {
    const file = this.files.exitStatus;
    await waitUntil(() => existsSync(file) && readFileSync(file, 'utf8').trim() !== '', { timeout, message: 'the application to exit' });
    return Number(readFileSync(file, 'utf8'));
  }

  // Ends the session and everything launched for it. Keeps HOME when asked, for a relaunch.
  async dispose({ keepHome = false } = {}) {
    if (running.has(this)) {
      await this.driver.request('DELETE', `/session/${this.sessionId}`).catch(() => {});
      this.end();
    }
    if (!keepHome) await removeFolder(this.root);
  }

  // Ends at once, and without waiting, every process launched for it. The web view's own
  // processes end by themselves once the application has gone, storing what the page kept in
  // them (its local storage); `all` ends them too, as when the test process itself ends.
  end({ all = false } = {}) {
    running.delete(this);
    if (this.isRunning()) {
      try {
        process.kill(this.pid, 'SIGKILL');
      } catch {}
    }
    const stop = all ? killGroup : (child) => child.kill('SIGKILL');
    stop(this.webdriver);
    stop(this.xvfb);
  }
}

// Each launch leads its own process groups (Xvfb; WebDriver with the application it starts), so
// that nothing outlives a test that fails, times out or is cancelled: each test's leftovers end
// after it, and all of them as the test process ends, on a signal too.
const running = new Set();

function killGroup(child) {
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {} // gone already
}

// Only under the test runner: the benchmarks drive the window through this file too.
if (process.env.NODE_TEST_CONTEXT) {
  afterEach(async () => {
    for (const app of [...running]) await app.dispose().catch(() => app.end());
  });
}
process.on('exit', () => {
  for (const app of [...running]) app.end({ all: true });
});
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    for (const app of [...running]) app.end({ all: true });
    process.kill(process.pid, signal);
  });
}

// The application's web processes may still write into HOME for a moment after it has gone.
async function removeFolder(path) {
  for (let attempt = 0; ; attempt += 1) {
    try {
      rmSync(path, { recursive: true, force: true });
      return;
    } catch (error) {
      if (error.code !== 'ENOTEMPTY' || attempt >= 50) throw error;
      await sleep(200);
    }
  }
}

export const Keys = { CONTROL: '\uE009', SHIFT: '\uE008', ALT: '\uE00A', META: '\uE03D', ENTER: '\uE007', ESCAPE: '\uE00C', BACKSPACE: '\uE003', TAB: '\uE004' };

/**
 * Starts the application with a fresh temporary HOME (or `home` from an earlier launch, to
 * reopen the same manuscript) and waits for the page's bridge.
 * `prepare(app)` runs before the start, with the folders in place, to seed the disk.
 * `waitForPage: false` returns as soon as the application runs, before its page may be there.
 * `runtime` names the desktop session's runtime folder, to share one between launches.
 */
export async function launchApp({ root, prepare, binary = appBinary, waitForPage = true, runtime } = {}) {
  root ??= mkdtempSync(join(tmpdir(), 'tessaline-e2e-'));
  const files = launchFiles(root, (launches += 1));
  const home = join(root, 'home');
  const xdgData = join(home, '.local', 'share');
  const xdgConfig = join(home, '.config');
  runtime ??= join(root, 'runtime');
  for (const dir of [xdgData, xdgConfig, runtime]) mkdirSync(dir, { recursive: true, mode: 0o700 });
  const linkLog = installLinkRecorder(home, xdgData, xdgConfig);
  const launcher = writeLauncher(files, binary);

  const { display, server: xvfb } = await startXvfb();
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, HOME: home, XDG_DATA_HOME: xdgData, XDG_CONFIG_HOME: xdgConfig, XDG_RUNTIME_DIR: runtime };
  delete env.WAYLAND_DISPLAY;
  // The application and its web processes are the driver's children, in its process group.
  const webdriver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore', detached: true });
  const driver = new WebDriver(`http://127.0.0.1:${port}`);
  const app = new App({ root, files, home, xdgData, xdgConfig, display, xvfb, webdriver, driver, linkLog });
  running.add(app);
  try {
    await waitUntil(() => driver.request('GET', '/status').then((s) => s.ready), { timeout: 10000, message: 'WebKitWebDriver' });
    if (prepare) await prepare(app);
    const session = await driver.request('POST', '/session', {
      capabilities: { alwaysMatch: { browserName: 'tessaline', 'webkitgtk:browserOptions': { binary: launcher, args: [] } } },
    });
    app.sessionId = session.sessionId;
    if (!waitForPage) return app;
    await app.waitFor(() => document.readyState === 'complete' && !!window.__tessalineBridge, { message: 'the page' });
    return app;
  } catch (error) {
    await app.dispose();
    throw error;
  }
}

/** For `executeAsync`, run in the page: resolves once no task has held the page for 300 ms running. */
export function waitForQuietPage() {
  return new Promise((resolve) => {
    let last = performance.now();
    let quietSince = last;
    const tick = () => {
      const now = performance.now();
      if (now - last > 30) quietSince = now;
      last = now;
      if (now - quietSince > 300) resolve();
      else setTimeout(tick, 10);
    };
    tick();
  });
}

/** Runs `body` on an application launched with `options` and ends it whatever happens. */
export async function withApp(options, body) {
  const app = await launchApp(options);
  try {
    return await body(app);
  } finally {
    await app.dispose();
  }
}

/**
 * For a test file whose applications live until its tests are over: answers `track`, which
 * takes a launch under way (`launchApp(...)`, `launchOnChapter(...)`) and answers its
 * application, ended after the file's last test.
 */
export function endedAfterAll() {
  const launched = [];
  after(async () => {
    for (const app of launched) await app.dispose().catch(() => {});
  });
  return async (start) => {
    const app = await start;
    launched.push(app);
    return app;
  };
}

/**
 * Launches on a book whose open chapter holds `markdown`: a first run stores it through the
 * real bridge, a second one opens it, as a writer reopening the application would.
 */
export async function launchOnChapter(markdown, options = {}) {
  const first = await launchApp(options);
  try {
    await first.find('.rich-prose');
    const book = (await first.invoke('load_book')).value;
    book.chapters = book.chapters.map((chapter) => (chapter.id === book.activeId ? { ...chapter, content: markdown } : chapter));
    const saved = await first.invoke('save_book', { book });
    if (!saved.ok) throw new Error(saved.error);
  } finally {
    await first.dispose({ keepHome: true });
  }
  return launchApp({ ...options, root: first.root });
}

/**
 * Launches on a book whose chapters hold `contents`, in order, with the first one open: stored
 * through the real bridge by a first run, as `launchOnChapter` does. Answers the application and
 * the chapters' identifiers.
 */
export async function launchOnChapters(contents, options = {}) {
  const first = await launchApp(options);
  const ids = contents.map((_content, index) => `chapter-${index + 1}`);
  try {
    await first.find('.rich-prose');
    const book = (await first.invoke('load_book')).value;
    book.chapters = contents.map((content, index) => ({ id: ids[index], title: `Chapter ${index + 1}`, content }));
    book.activeId = ids[0];
    const saved = await first.invoke('save_book', { book });
    if (!saved.ok) throw new Error(saved.error);
  } finally {
    await first.dispose({ keepHome: true });
  }
  return { app: await launchApp({ ...options, root: first.root }), ids };
}

/** The stored Markdown of the open chapter, once it satisfies `check`. */
export function savedChapter(app, check, message) {
  return waitUntil(
    () => {
      const book = app.savedBook();
      const text = book && app.chapterFile(book.activeId);
      return text !== undefined && check(text) ? text : null;
    },
    { timeout: 15000, message },
  );
}

// Helpers for making a folder unwritable even for root: the immutable attribute.
export function setImmutable(path, on) {
  execFileSync('chattr', [on ? '+i' : '-i', path]);
}
