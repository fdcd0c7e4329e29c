// The clipboard in the real window, with the writer's keys: a copy gives other programs the text
// as the chapter shows it, with list numbers as shown and no Markdown, while a cut pasted into
// another chapter keeps its formatting.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, it } from 'node:test';
import { endedAfterAll, launchOnChapter, savedChapter, waitUntil } from './harness.mjs';

const RICH = '.rich-prose';

const track = endedAfterAll();

// Keys pressed through X, as the writer presses them, into the focused window.
function pressKeys(app, ...keys) {
  app.xdotool('windowfocus', '--sync', app.windowId());
  for (const key of keys) app.xdotool('key', '--clearmodifiers', key);
}

// The clipboard's plain text as another program asks the X clipboard for it, once it is `expected`.
// The web view hands the X clipboard each line break of the text as CR LF.
async function clipboardText(app, expected) {
  let last = null;
  const read = () => {
    try {
      const args = ['-o', '-selection', 'clipboard', '-t', 'text/plain'];
      last = execFileSync('xclip', args, { env: app.env(), encoding: 'utf8', timeout: 5000 }).replace(/\r\n/g, '\n');
    } catch (error) {
      last = `(${String(error.stderr || error.message).trim()})`;
    }
    return last === expected;
  };
  await waitUntil(read, { timeout: 15000, message: 'the copied text' }).catch(() => {
    throw new Error(`the clipboard holds ${JSON.stringify(last)}, not ${JSON.stringify(expected)}`);
  });
}

describe('the clipboard', () => {
  it('gives other programs the copied text as shown, list numbers included', async () => {
    const app = await track(launchOnChapter('Smith &amp; Sons, 5 \\* 3, C:\\\\Users, *here*&#32;\n\n5. five\n6. six\n7. seven'));
    await app.click(RICH);
    pressKeys(app, 'ctrl+Home', 'shift+End', 'ctrl+c');
    await clipboardText(app, 'Smith & Sons, 5 * 3, C:\\Users, here ');

    pressKeys(app, 'ctrl+End', 'shift+Up', 'shift+Home', 'ctrl+c');
    await clipboardText(app, '6. six\n7. seven');
  });

  it('keeps the formatting of blocks cut and pasted into another place', async () => {
    const app = await track(launchOnChapter('## Heading\n\n1. *one*\n2. **two**\n\n> \\*quoted\\*\n\nNext line.'));
    await app.click(RICH);
    // From the heading's start to the end of the quote, pasted after the last line.
    pressKeys(app, 'ctrl+Home', 'shift+Down', 'shift+Down', 'shift+Down', 'shift+End', 'ctrl+x', 'Delete', 'ctrl+End', 'Return', 'ctrl+v');
    const saved = await savedChapter(app, (text) => text.endsWith('quoted\\*'), 'the paste to be saved');
    // The stars the quote shows stay stars: no Markdown is read from what the writer sees.
    assert.equal(saved, 'Next line.\n\n## Heading\n\n1. *one*\n2. **two**\n\n> \\*quoted\\*');
  });
});
