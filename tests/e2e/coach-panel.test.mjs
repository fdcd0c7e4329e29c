// The coach panel in the real window: a question goes through the bridge to the core, and the
// core's answer or failure text comes back into the conversation unchanged.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Keys, launchApp } from './harness.mjs';
import { withLoopbackCoach } from './loopbackCoach.mjs';

// A fresh HOME has no connection file, so the core's answer is its connection failure.
const notConnected = 'Connect this Mac first: run npm run coach:connect in the Marlowen folder.';
const screenshotDir = process.env.TESSALINE_SCREENSHOTS;

async function withApp(body, options) {
  const app = await launchApp(options);
  try {
    await app.find('.rich-prose');
    await body(app);
  } finally {
    await app.dispose();
  }
}

async function openAsk(app) {
  await app.click('.coach-toggle');
  await app.click('.support-choices .support-choice:first-child');
  return app.find('.feedback-panel:not(.quiet-support)');
}

// WebKit can hand out the frame before the last change; two frames later the screen is current.
async function screenshot(app, name) {
  if (!screenshotDir) return;
  await app.executeAsync(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await app.screenshot(`${screenshotDir}/${name}`);
}

const heading = (app) => app.execute(() => document.querySelector('.feedback-panel .panel-heading strong')?.textContent);

async function askAndWaitForOutcome(app, question) {
  await app.type('.feedback-composer textarea', question);
  await app.click('.feedback-composer-footer button');
  return app.waitFor(
    () => {
      const panel = document.querySelector('.feedback-panel');
      const error = panel.querySelector('.coach-error');
      const answer = panel.querySelector('.feedback-answer');
      if (!error && !answer) return null;
      return {
        error: error ? error.firstChild.textContent : null,
        retry: error?.querySelector('button')?.textContent ?? null,
        answer: answer?.textContent ?? null,
        questions: [...panel.querySelectorAll('.feedback-question')].map((q) => q.textContent),
        waiting: panel.querySelector('.feedback-offline') !== null,
      };
    },
    { timeout: 70000, message: 'the coach to answer' },
  );
}

test('Ask without a selection opens a general conversation; the question reaches the core and its text comes back', async () => {
  await withApp(async (app) => {
    await openAsk(app);
    assert.equal(await heading(app), 'Ask the coach');
    const outcome = await askAndWaitForOutcome(app, 'How do I open a chapter?');
    assert.deepEqual(outcome, {
      error: notConnected,
      retry: 'Retry question',
      answer: null,
      questions: ['How do I open a chapter?'],
      waiting: false,
    });
    await screenshot(app, 'coach-general.png');

    // The handle's Home key gives the narrowest panel, which the stylesheet draws at 280 px.
    await app.execute(() => document.querySelector('.support-resize-handle').focus());
    await app.keys('\uE011');
    await app.waitFor(() => document.querySelector('.feedback-panel').getBoundingClientRect().width === 280,
      { message: 'a 280 px panel' });
  });
});

test('Ask with a selected passage asks about it and keeps it highlighted', async () => {
  await withApp(async (app) => {
    await app.click('.rich-prose');
    await app.keys(...'Call me Ishmael.');
    await app.chord(Keys.CONTROL, 'a');
    await openAsk(app);
    assert.equal(await heading(app), 'Writing support');
    assert.equal(await app.execute(() => document.querySelector('.feedback-highlight')?.textContent), 'Call me Ishmael.');
    const outcome = await askAndWaitForOutcome(app, 'Is this opening strong?');
    assert.equal(outcome.error, notConnected);
    assert.equal(outcome.retry, 'Retry question');
    await screenshot(app, 'coach-ask.png');
  });
});

// The coach answers a layout request with the passage cut into two paragraphs, any other
// question with a text.
const respond = (payload) =>
  JSON.stringify({
    answer:
      payload.mode === 'layout'
        ? JSON.stringify({ layout: payload.passage.replace('. ', '.\n\n'), explanation: 'A breath after the name.' })
        : 'Start late.\n\nEnd early.',
  });

test("the coach's answer appears in the conversation, and an accepted layout splits the passage in the editor", async () => {
  await withLoopbackCoach(respond, async ({ prepare, payloads }) => {
    await withApp(async (app) => {
      await app.click('.rich-prose');
      await app.keys(...'Call me Ishmael. Some years ago.');
      await app.chord(Keys.CONTROL, 'a');
      await openAsk(app);
      const outcome = await askAndWaitForOutcome(app, 'Where should this break?');
      assert.equal(outcome.error, null);
      assert.equal(outcome.answer, 'Start late.End early.');
      assert.deepEqual(
        await app.execute(() => [...document.querySelectorAll('.feedback-answer p')].map((p) => p.textContent)),
        ['Start late.', 'End early.'],
      );
      assert.equal(payloads[0].passage, 'Call me Ishmael. Some years ago.');
      await screenshot(app, 'coach-answer.png');

      const restructure = await app.execute(
        () => [...document.querySelectorAll('.coach-context-actions button')].find((b) => b.textContent === 'Restructure selected text'),
      );
      await app.click(restructure);
      await app.find('.layout-dialog[open]', { timeout: 70000 });
      assert.equal(payloads[1].mode, 'layout');
      assert.deepEqual(
        await app.execute(() => [...document.querySelectorAll('.layout-passage')].map((block) => block.textContent)),
        ['Call me Ishmael. Some years ago.', 'Call me Ishmael.\n\nSome years ago.'],
      );
      await screenshot(app, 'coach-layout.png');
      await app.click('.layout-dialog .import-confirm');
      await app.waitFor(() => document.querySelector('.layout-dialog') === null && document.querySelector('.feedback-panel') === null,
        { message: 'the dialog and the panel to close' });
      assert.deepEqual(
        await app.execute(() => [...document.querySelectorAll('.rich-prose p')].map((p) => p.textContent)),
        ['Call me Ishmael.', 'Some years ago.'],
      );
    }, { prepare });
  });
});

test('"Analyse this chapter" in the panel reviews the chapter as it was when clicked', async () => {
  await withLoopbackCoach(respond, async ({ prepare, payloads }) => {
    await withApp(async (app) => {
      await app.click('.rich-prose');
      await app.keys(...'Call me Ishmael.');
      await openAsk(app);
      const analyse = await app.execute(
        () => [...document.querySelectorAll('.coach-context-actions button')].find((b) => b.textContent === 'Analyse this chapter'),
      );
      await app.click(analyse);
      await app.find('.feedback-answer', { timeout: 70000 });
      assert.equal(await heading(app), 'Chapter review');
      assert.deepEqual(
        { mode: payloads[0].mode, question: payloads[0].question, passage: payloads[0].passage },
        { mode: 'chapter', question: 'Analyse this chapter', passage: 'Call me Ishmael.' },
      );
    }, { prepare });
  });
});
