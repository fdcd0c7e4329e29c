// The coach in the real window under faults: labels that a cut could split, a service that never
// answers, an answer with bytes after its JSON, and a named pipe in place of the connection file.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { Keys, launchApp, waitUntil } from './harness.mjs';
import { withLoopbackCoach } from './loopbackCoach.mjs';

const connectFirst = 'Connect this Mac first: run npm run coach:connect in the Marlowen folder.';

// The question picks the coach's behaviour: "stall" is never answered, "nul" is answered with a
// NUL and HTML after the JSON, anything else with a text.
const respond = (payload) =>
  payload.question === 'stall'
    ? undefined
    : payload.question === 'nul'
      ? '{"answer":"Fine."}\0<html>'
      : JSON.stringify({ answer: 'Keep the whale.' });

// Stores the book that `edit` makes of the first run's book, then opens it in a second run.
async function launchOnBook(edit, options) {
  const first = await launchApp(options);
  try {
    await first.find('.rich-prose');
    const saved = await first.invoke('save_book', { book: edit((await first.invoke('load_book')).value) });
    if (!saved.ok) throw new Error(saved.error);
  } finally {
    await first.dispose({ keepHome: true });
  }
  return launchApp({ ...options, root: first.root });
}

test('a question whose excerpt label holds an emoji across unit 200 is sent and answered', async () => {
  // "Chapter 2 — " is 12 units: the emoji's two units are the 200th and 201st of the title.
  const longTitle = `Chapter 2 — ${'x'.repeat(187)}🐋 and the rest of a long title`;
  await withLoopbackCoach(respond, async ({ prepare, payloads }) => {
    const app = await launchOnBook((book) => {
      const [open] = book.chapters;
      return {
        ...book,
        chapters: [{ ...open, content: 'Call me Ishmael.' }, { id: 'the-whale', title: longTitle, content: 'The whale surfaced.' }],
      };
    }, { prepare });
    try {
      await app.click('.rich-prose');
      await app.chord(Keys.CONTROL, 'a');
      await app.click('.coach-toggle');
      await app.click('.support-choices .support-choice:first-child');
      await app.type('.feedback-composer textarea', 'Does the whale come back?');
      await app.click('.feedback-composer-footer button');
      const outcome = await app.waitFor(() => {
        const panel = document.querySelector('.feedback-panel');
        const settled = panel?.querySelector('.feedback-answer, .coach-error');
        return settled ? { answered: settled.classList.contains('feedback-answer'), text: settled.textContent } : null;
      }, { timeout: 70000, message: 'the coach to answer' });
      assert.deepEqual(outcome, { answered: true, text: 'Keep the whale.' });
      assert.equal(payloads.length, 1);
      assert.deepEqual(payloads[0].manuscriptExcerpts, [{ chapter: longTitle.slice(0, 199), text: 'The whale surfaced.' }]);
    } finally {
      await app.dispose();
    }
  });
});

test('questions waiting on a silent service hold back no other command', async () => {
  await withLoopbackCoach(respond, async ({ prepare, payloads }) => {
    const app = await launchApp({ prepare });
    try {
      // One question more than the async runtime has workers, all left waiting by the service.
      const questions = availableParallelism() + 1;
      await app.execute((count) => {
        window.__stalledAnswers = 0;
        const payload = JSON.stringify({ payload: { question: 'stall', passage: '' } });
        for (let i = 0; i < count; i += 1) {
          const settled = () => { window.__stalledAnswers += 1; };
          window.__tessalineBridge.invoke('ask_coach', payload).then(settled, settled);
        }
      }, questions);
      await waitUntil(() => payloads.length === questions, { message: 'every question to reach the service' });

      const checked = await app.invoke('proofread', { text: 'Call me Ishmal.', language: 'en_GB' });
      assert.equal(checked.ok, true, checked.error);
      assert.equal(checked.value.issues[0].text, 'Ishmal');
      const finished = await app.invoke('account_finish');
      assert.deepEqual(finished, { ok: false, error: 'Account service not configured.' });
      assert.equal(await app.execute(() => window.__stalledAnswers), 0);
    } finally {
      await app.dispose();
    }
  });
});

test('an answer with bytes after its JSON is unreadable, and a named pipe is no connection file', async () => {
  await withLoopbackCoach(respond, async ({ prepare }) => {
    const app = await launchApp({ prepare });
    try {
      assert.deepEqual(await app.invoke('ask_coach', { payload: { question: 'nul', passage: '' } }),
        { ok: false, error: 'Writing support returned an unreadable answer.' });

      const connection = join(app.dataDir, 'coach-access.json');
      rmSync(connection);
      execFileSync('mkfifo', [connection]);
      assert.deepEqual(await app.invoke('ask_coach', { payload: { question: 'hello', passage: '' } }),
        { ok: false, error: connectFirst });
    } finally {
      await app.dispose();
    }
  });
});
