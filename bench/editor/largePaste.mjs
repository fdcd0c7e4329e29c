// The whole corpus novel pasted into a chapter, and that chapter opened again, against the rich
// editor showing the same text set directly, in the same window.
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { launchOnChapter } from '../../tests/e2e/harness.mjs';
import { summarise } from './statistics.mjs';

const corpus = path.resolve(import.meta.dirname, '../../../shared/corpus/moby-dick.md');

// In the page: the text set directly (the baseline), then the same text pasted; each timed from
// its start to the frame after the editor holds the text. Answers [set, paste, paste's first frame].
function setThenPaste(text) {
  const surface = document.querySelector('.rich-prose');
  const { editor } = surface;
  const painted = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
  const holdsText = () => editor.state.doc.content.size > text.length / 2;
  const untilHeld = async () => {
    while (!holdsText()) await new Promise((done) => setTimeout(done, 5));
  };
  return (async () => {
    let start = performance.now();
    editor.commands.setContent(text, { contentType: 'markdown' });
    await painted();
    const set = performance.now() - start;
    editor.commands.setContent('', { contentType: 'markdown' });
    await painted();
    editor.commands.focus('end');
    const data = new DataTransfer();
    data.setData('text/plain', text);
    start = performance.now();
    surface.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    await painted();
    const firstFrame = performance.now() - start;
    await untilHeld();
    await painted();
    return [set, performance.now() - start, firstFrame];
  })();
}

// In the reloaded page: from the start of its navigation to the frame after the editor exists.
function openedAt() {
  return (async () => {
    while (!document.querySelector('.ProseMirror')?.editor) await new Promise((done) => setTimeout(done, 5));
    await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    return performance.now();
  })();
}

async function reload(app) {
  await app.execute(() => {
    window.__beforeReload = true;
    location.reload();
  });
  await app.waitFor(() => !window.__beforeReload, { timeout: 60000, message: 'the page reloaded' });
}

const ask = async (app, fn, ...args) => {
  const answer = await app.executeAsync(fn, ...args);
  if (!answer.ok) throw new Error(answer.error);
  return answer.value;
};

export async function runLargePaste({ rounds }) {
  if (!existsSync(corpus)) {
    console.log('\nLarge paste: the corpus novel is missing, skipped');
    return;
  }
  const text = readFileSync(corpus, 'utf8');
  const app = await launchOnChapter('');
  const times = { set: [], paste: [], pasteFrame: [], open: [] };
  try {
    for (let round = 0; round < rounds; round += 1) {
      await app.waitFor(() => !!document.querySelector('.rich-prose')?.editor, { timeout: 60000, message: 'the editor' });
      const [set, paste, pasteFrame] = await ask(app, setThenPaste, text);
      times.set.push(set);
      times.paste.push(paste);
      times.pasteFrame.push(pasteFrame);
      // The chapter as the paste left it, stored, then opened as the writer would open it again.
      await app.waitFor(() => document.querySelector('.writing-pane [role="status"]')?.textContent === 'Saved on this Mac', {
        timeout: 60000,
        message: 'the pasted chapter saved',
      });
      await reload(app);
      times.open.push(await ask(app, openedAt));
      // Back to an empty chapter for the next round.
      const book = (await app.invoke('load_book')).value;
      book.chapters = book.chapters.map((chapter) => (chapter.id === book.activeId ? { ...chapter, content: '' } : chapter));
      const saved = await app.invoke('save_book', { book });
      if (!saved.ok) throw new Error(saved.error);
      await reload(app);
    }
  } finally {
    await app.dispose();
  }
  const median = (values) => summarise(values).median;
  const set = median(times.set);
  console.log(`\nLarge paste: the corpus novel (${text.length.toLocaleString('en-GB')} characters) into an empty chapter, median of ${rounds}`);
  console.log(`  set directly in the editor (baseline)      ${set.toFixed(0).padStart(6)} ms`);
  console.log(`  pasted, to the frame showing it            ${median(times.paste).toFixed(0).padStart(6)} ms   ratio ${(median(times.paste) / set).toFixed(2)}   (first frame after the paste ${median(times.pasteFrame).toFixed(0)} ms)`);
  console.log(`  opened again, page start to its frame      ${median(times.open).toFixed(0).padStart(6)} ms   ratio ${(median(times.open) / set).toFixed(2)}`);
}
