// The harness itself: whatever way a test ends, nothing it launched outlives it.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { buildDir, waitUntil } from './harness.mjs';

const harness = new URL('./harness.mjs', import.meta.url).href;

// A test file that launches the application, writes down every process of the launch, and then
// ends as `ending` says.
function fixture(folder, ending) {
  const file = join(folder, 'launch.test.mjs');
  const pids = join(folder, 'pids.json');
  writeFileSync(
    file,
    `import { test } from 'node:test';
import { renameSync, writeFileSync } from 'node:fs';
import { launchApp } from ${JSON.stringify(harness)};
test('launches and ends', async (t) => {
  const app = await launchApp();
  await app.find('.rich-prose');
  // Written whole under another name, so the test never reads it half-written.
  writeFileSync(${JSON.stringify(pids + '.tmp')}, JSON.stringify([app.pid, app.webdriver.pid, app.xvfb.pid, ...app.webProcesses()]));
  renameSync(${JSON.stringify(pids + '.tmp')}, ${JSON.stringify(pids)});
  ${ending}
});
`,
  );
  return { file, pids };
}

const alive = (pid) => {
  try {
    process.kill(pid, 0);
  } catch {
    return false;
  }
  // A process that has ended but is not yet reaped is gone all the same.
  return !/^\d+ \(.*\) Z/s.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
};

const endings = [
  { name: 'fails', ending: "throw new Error('failed on purpose');", runner: true },
  // Its time runs from when the launch is written down, however long the launch took.
  { name: 'times out', ending: "await t.test('hangs', { timeout: 1000 }, () => new Promise(() => {}));", runner: true },
  { name: 'is cancelled', ending: 'await new Promise(() => {});', signal: 'SIGTERM', hangs: true },
];

for (const { name, ending, runner, signal, hangs } of endings) {
  test(`a test that ${name} leaves no process of its launch running`, async () => {
    const folder = mkdtempSync(join(tmpdir(), 'tessaline-harness-'));
    try {
      const { file, pids } = fixture(folder, ending);
      const args = runner ? ['--test', file] : [file];
      // A test process of its own, not one of this runner's.
      const env = { ...process.env, TESSALINE_BUILD_DIR: buildDir };
      delete env.NODE_TEST_CONTEXT;
      const child = spawn(process.execPath, args, { env, stdio: 'ignore' });
      const ended = new Promise((done) => child.on('exit', done));
      await waitUntil(() => existsSync(pids), { timeout: 60000, message: 'the launch' });
      const launched = JSON.parse(readFileSync(pids, 'utf8'));
      assert.ok(launched.length >= 4 && launched.every(Number.isInteger), `${launched}`);
      if (hangs) assert.ok(launched.every(alive), 'the launch is running');
      if (signal) child.kill(signal);
      await ended;
      await waitUntil(() => !launched.some(alive), { message: `every process of the launch to end: ${launched.filter(alive)}` });
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
}
