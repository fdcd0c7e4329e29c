// Typing in the rich chapter editor inside the real web view: real key events through WebDriver,
// timed inside the page from the key event to the end of the change handling and to the next frame.
import { launchApp } from '../../tests/e2e/harness.mjs';
import { runBookTyping } from './bookTyping.mjs';
import { generateChapter } from './generateChapter.mjs';
import { formatRow, summarise } from './statistics.mjs';

// Puts the chapter into the open book through the core and reloads the page onto it.
async function openChapter(app, markdown) {
  await app.waitFor(() => !!document.querySelector('.ProseMirror')?.editor, { timeout: 60000, message: 'the editor' });
  // The page may still be saving the last size's typing; store on top of its newest revision.
  for (let attempt = 0; ; attempt += 1) {
    const book = (await app.invoke('load_book')).value;
    book.chapters[0].content = markdown;
    book.activeId = book.chapters[0].id;
    const saved = await app.invoke('save_book', { book });
    if (saved.ok) break;
    if (attempt >= 10) throw new Error(saved.error);
    await new Promise((done) => setTimeout(done, 500));
  }
  await app.execute(() => {
    window.__beforeReload = true;
    location.reload();
  });
  await app.waitFor(() => !window.__beforeReload && !!document.querySelector('.ProseMirror')?.editor, {
    timeout: 60000,
    message: 'the reopened editor',
  });
}

// In the page: every key event starts a sample; the transaction has reached the view when the
// transaction event fires; the editor's change handling (registered first) has run when this
// later update listener fires; the next animation frame closes the sample.
function instrument() {
  const surface = document.querySelector('.ProseMirror');
  const { editor } = surface;
  const samples = (window.__typingSamples = []);
  let pending = null;
  window.addEventListener('keydown', () => (pending = { start: performance.now() }), true);
  editor.on('transaction', () => {
    if (pending) pending.applied = performance.now() - pending.start;
  });
  editor.on('update', () => {
    if (!pending) return;
    const sample = pending;
    pending = null;
    sample.handled = performance.now() - sample.start;
    requestAnimationFrame(() => {
      sample.frame = performance.now() - sample.start;
      samples.push(sample);
    });
  });
  const middle = Math.floor(editor.state.doc.content.size / 2);
  editor.commands.setTextSelection(middle);
  editor.view.focus();
}

// In the page: the cost of one whole-chapter serialisation by the Markdown extension.
function timeFullSerialisation(repeats) {
  const { editor } = document.querySelector('.ProseMirror');
  const samples = [];
  for (let i = 0; i < repeats; i += 1) {
    const start = performance.now();
    editor.getMarkdown();
    samples.push(performance.now() - start);
  }
  return samples;
}

export async function runWebView({ sizes, keys, bookKeys, bookRounds }) {
  const app = await launchApp();
  try {
    console.log('Rich editor typing in the web view (key event → change handled → next frame)');
    for (const words of sizes) {
      const markdown = generateChapter(words);
      await openChapter(app, markdown);
      await app.execute(instrument);
      for (let i = 0; i < keys; i += 1) await app.keys(i % 6 === 5 ? ' ' : 'e');
      await app.waitFor(`() => window.__typingSamples.length >= ${keys}`, { message: 'the last frame' });
      const samples = await app.execute(() => window.__typingSamples);
      const full = await app.execute(timeFullSerialisation, 20);
      console.log(`\n${words.toLocaleString('en-GB')} words (${markdown.length.toLocaleString('en-GB')} characters of Markdown)`);
      console.log(formatRow('  whole-chapter getMarkdown (baseline)', summarise(full)));
      console.log(formatRow('  key to transaction in the view', summarise(samples.map((s) => s.applied))));
      console.log(formatRow('  change handling (Markdown, onChange)', summarise(samples.map((s) => s.handled - s.applied))));
      console.log(formatRow('  key to end of change handling', summarise(samples.map((s) => s.handled))));
      console.log(formatRow('  key to next frame', summarise(samples.map((s) => s.frame))));
      const ratio = summarise(samples.map((s) => s.handled)).median / summarise(full).median;
      console.log(`  ratio change handling / whole-chapter serialisation (median): ${ratio.toFixed(2)}`);
    }
    await runBookTyping(app, { keys: bookKeys, rounds: bookRounds });
  } finally {
    await app.dispose();
  }
}
