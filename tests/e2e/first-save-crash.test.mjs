// A first start killed in the middle of its first save, in the real window: the next start
// opens the workspace, and the writer's typing is saved.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { appBinary, identifier, launchApp, waitUntil } from './harness.mjs';

const EDITOR = '.rich-prose';

// The application under strace, killed as it renames its staged first revision into place:
// the only rename that names the staging folder.
function killedAtTheFirstRevisionsRename(root) {
  const staging = join(root, 'home', '.local', 'share', identifier, 'manuscript', 'pending');
  const wrapper = join(root, 'killed-at-rename');
  writeFileSync(
    wrapper,
    `#!/bin/sh\nexec strace -f -qq -o /dev/null -P '${staging}' -e trace=rename -e inject=rename:signal=SIGKILL:when=1 '${appBinary}' "$@"\n`,
  );
  chmodSync(wrapper, 0o755);
  return wrapper;
}

test('a first start killed at its first revision’s rename leaves a folder the next start opens', async () => {
  const root = mkdtempSync(join(tmpdir(), 'tessaline-e2e-'));
  const killed = await launchApp({ root, binary: killedAtTheFirstRevisionsRename(root), waitForPage: false });
  try {
    await killed.exitStatus({ timeout: 60000 });
    assert.equal(existsSync(join(killed.manuscriptDir, 'pending')), true, 'the kill came before the rename');
    assert.equal(existsSync(join(killed.manuscriptDir, 'CURRENT')), false);
  } finally {
    await killed.dispose({ keepHome: true });
  }

  const app = await launchApp({ root });
  try {
    await app.find(EDITOR);
    assert.equal(await app.exists('.opening [role="alert"]'), false);
    await app.click(EDITOR);
    await app.type(EDITOR, 'Call me Ishmael.');
    await waitUntil(() => app.savedBook() && app.chapterFile(app.savedBook().activeId) === 'Call me Ishmael.', {
      timeout: 15000,
      message: 'the typed text to be saved',
    });
    assert.equal(existsSync(join(app.manuscriptDir, 'pending')), false);
  } finally {
    await app.dispose();
  }
});
