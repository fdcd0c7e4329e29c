// Typing in one chapter of the corpus novel's book (every chapter of the novel) against a book that
// holds that chapter alone, in the same window, in turn: the book around the chapter should cost
// the writer nothing per key.
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { formatRow, summarise } from './statistics.mjs';

const corpus = path.resolve(import.meta.dirname, '../../../shared/corpus/moby-dick.md');

/** The novel's chapters as a book's would be: split at its chapter headings. */
function novelChapters() {
  if (!existsSync(corpus)) return null;
  const parts = readFileSync(corpus, 'utf8').split(/\n(?=## )/);
  return parts.map((content, i) => ({ id: `chapter-${i + 1}`, title: `Chapter ${i + 1}`, content: content.trim() }));
}

const statusText = () => document.querySelector('.writing-pane [role="status"]')?.textContent;

// Stores `chapters` as the open book (the page's own saves settled first, so none lands after it)
// and reloads the page onto it.
async function openBook(app, chapters, activeId) {
  await app.waitFor(() => !!document.querySelector('.ProseMirror')?.editor, { timeout: 60000, message: 'the editor' });
  await app.waitFor(`() => (${statusText})() === 'Saved on this Mac'`, { timeout: 60000, message: 'the page saved' });
  const book = (await app.invoke('load_book')).value;
  const saved = await app.invoke('save_book', { book: { ...book, chapters, activeId } });
  if (!saved.ok) throw new Error(saved.error);
  await app.execute(() => {
    window.__beforeReload = true;
    location.reload();
  });
  await app.waitFor(
    `() => !window.__beforeReload && !!document.querySelector('.ProseMirror')?.editor && document.querySelectorAll('.chapter-row').length === ${chapters.length}`,
    { timeout: 60000, message: 'the reopened book' },
  );
}

// In the page: each key event starts a sample, closed by the next frame after the editor's change.
function instrument() {
  const { editor } = document.querySelector('.ProseMirror');
  const samples = (window.__typingSamples = []);
  let pending = null;
  window.addEventListener('keydown', () => (pending = performance.now()), true);
  editor.on('update', () => {
    if (pending === null) return;
    const start = pending;
    pending = null;
    requestAnimationFrame(() => samples.push(performance.now() - start));
  });
  editor.commands.setTextSelection(Math.floor(editor.state.doc.content.size / 2));
  editor.view.focus();
}

async function typeKeys(app, keys) {
  await app.execute(instrument);
  for (let i = 0; i < keys; i += 1) await app.keys(i % 6 === 5 ? ' ' : 'e');
  await app.waitFor(`() => window.__typingSamples.length >= ${keys}`, { message: 'the last frame' });
  return app.execute(() => window.__typingSamples);
}

export async function runBookTyping(app, { keys, rounds }) {
  const chapters = novelChapters();
  if (!chapters) {
    console.log('\nBook typing: the corpus novel is missing, skipped');
    return;
  }
  const typed = chapters[Math.floor(chapters.length / 2)];
  const books = [
    { name: `novel's book (${chapters.length} chapters)`, chapters, samples: [] },
    { name: 'one-chapter book', chapters: [typed], samples: [] },
  ];
  for (let round = 0; round < rounds; round += 1) {
    for (const book of round % 2 ? [...books].reverse() : books) {
      await openBook(app, book.chapters, typed.id);
      book.samples.push(...(await typeKeys(app, keys)));
    }
  }
  console.log(`\nBook typing: ${keys} keys × ${rounds} rounds in the same chapter (${typed.content.length.toLocaleString('en-GB')} characters), key event → next frame`);
  for (const book of books) console.log(formatRow(`  ${book.name}`, summarise(book.samples)));
  const [novel, single] = books.map((book) => summarise(book.samples));
  console.log(`  ratio novel's book / one-chapter book: median ${(novel.median / single.median).toFixed(2)}, p90 ${(novel.p90 / single.p90).toFixed(2)}`);
}
