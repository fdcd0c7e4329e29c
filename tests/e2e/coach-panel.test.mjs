// The coach panel in the real window: a question goes through the bridge to the core, and the
// core's answer or failure text comes back into the conversation unchanged.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Keys, launchApp } from './harness.mjs';

// A fresh HOME has no connection file, so the core's answer is its connection failure.
const notConnected = 'Connect this Mac first: run npm run coach:connect in the Marlowen folder.';
const screenshotDir = process.env.TESSALINE_SCREENSHOTS;

async function withApp(body) {
  const app = await launchApp();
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
