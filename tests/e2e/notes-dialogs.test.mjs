// The book overview, the scribbles and the book and chapter dialogs, driven in the real
// window and checked in the newest revision on disk.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { Keys, launchApp, setImmutable, waitUntil } from './harness.mjs';

// An element returned by a script comes back as an object holding its reference (this
// driver spells the key differently from the one its element searches use).
const elementRef = (returned) => returned ?? null;
const END = '\uE010';

async function openApp() {
  const app = await launchApp();
  await app.find('.workspace');
  await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });
  return app;
}

async function withApp(body) {
  const app = await openApp();
  try {
    await body(app);
  } finally {
    await app.dispose();
  }
}

// The element (inside `scope`) whose trimmed text or accessible label is `text`.
async function byText(app, text, scope = 'body') {
  return waitUntil(
    async () => {
      const found = await app.execute(
        (wanted, scopeCss) =>
          [...document.querySelectorAll(`${scopeCss} button, ${scopeCss} [role="menuitem"]`)].find(
            (element) => element.textContent.trim() === wanted || element.getAttribute('aria-label') === wanted,
          ) ?? null,
        text,
        scope,
      );
      return elementRef(found);
    },
    { message: `“${text}”` },
  );
}

const clickElement = (app, element) => app.click(element);

const clickText = async (app, text, scope) => clickElement(app, await byText(app, text, scope));

// Empties an input through real keys, as a writer would.
async function clear(app, css) {
  await app.click(css);
  await app.chord(Keys.CONTROL, 'a');
  await app.keys(Keys.BACKSPACE);
}

const chooseOption = (app, selectCss, value) => app.click(`${selectCss} option[value="${value}"]`);

const openDialog = (app) => app.execute(() => document.querySelector('dialog.book-dialog')?.open ?? false);

async function dialogClosed(app) {
  await waitUntil(async () => !(await app.exists('dialog.book-dialog')), { message: 'the dialog to close' });
}

async function savedWhen(app, check, message) {
  return waitUntil(
    () => {
      const book = app.savedBook();
      return book && check(book) ? book : null;
    },
    { message },
  );
}

async function openSidebar(app) {
  if (!(await app.execute(() => document.querySelector('.workspace')?.classList.contains('navigation-open')))) {
    await app.click('.navigation-toggle');
  }
  await app.find('.sidebar:not([hidden])');
}

async function openScribbles(app) {
  await app.click('.coach-toggle');
  const choice = await app.execute(
    () => [...document.querySelectorAll('.support-choice')].find((button) => button.querySelector('strong')?.textContent === 'Scribbles'),
  );
  await clickElement(app, elementRef(choice));
  await app.find('#scribbles-panel');
}

async function openChapterOptions(app, index) {
  await openSidebar(app);
  const more = await app.findAll('.chapter-more');
  await clickElement(app, more[index]);
  await app.find('.chapter-options');
}

// One key at a time: pressing a whole word at once drops repeated letters.
const typeKeys = (app, text) => app.keys(...Array.from(text));

async function typeInEditor(app, text) {
  await app.click('.rich-prose');
  await app.chord(Keys.CONTROL, END);
  await typeKeys(app, text);
}

const bookTitleShown = (app) => app.execute(() => document.querySelector('.window-bar .quiet-book-title').textContent);

const deletedChapterFile = (app, id) => readFileSync(join(app.revisionDir(), 'deleted', `${id}.md`), 'utf8');

test('the overview saves the title, plot, narration and characters', () =>
  withApp(async (app) => {
    await openSidebar(app);
    await clickText(app, 'Overview', '.book-overview-link');
    await app.find('.notes-panel');
    assert.equal(await app.execute(() => document.activeElement.className), 'notes-panel');

    const titleInput = '.notes-panel .note-field:nth-of-type(1) input';
    await clear(app, titleInput);
    await app.type(titleInput, 'The Whale');
    await app.type('.notes-panel textarea[placeholder="What’s this book about?"]', 'Call me Ishmael.');
    await chooseOption(app, '.story-narration .note-field:nth-of-type(1) select', 'past');
    await chooseOption(app, '.story-narration .note-field:nth-of-type(2) select', 'third-person');
    await savedWhen(app, (book) => book.notes.tense === 'past', 'the past tense on disk');
    await chooseOption(app, '.story-narration .note-field:nth-of-type(1) select', '');

    for (const [name, role] of [
      ['Ahab', 'Captain'],
      ['Starbuck', 'First mate'],
    ]) {
      await clickText(app, '+ New character', '.notes-panel');
      await app.waitFor(() => document.activeElement?.getAttribute('placeholder') === 'Character name', {
        message: 'focus in the new name',
      });
      await typeKeys(app, name);
      await app.type('.overview-character-fields textarea', role);
    }
    const expanded = await app.execute(() =>
      [...document.querySelectorAll('.character-list > li > button')].map((button) => [
        button.textContent,
        button.getAttribute('aria-expanded'),
      ]),
    );
    assert.deepEqual(expanded, [
      ['AhabCaptain', 'false'],
      ['StarbuckFirst mate', 'true'],
    ]);
    assert.equal(await bookTitleShown(app), 'The Whale');

    const book = await savedWhen(app, (saved) => saved.notes.characters[1]?.role === 'First mate', 'the characters on disk');
    assert.equal(book.title, 'The Whale');
    assert.equal(book.notes.plot, 'Call me Ishmael.');
    assert.equal('tense' in book.notes, false);
    assert.equal(book.notes.pointOfView, 'third-person');
    assert.deepEqual(
      book.notes.characters.map(({ name, role, relationships, notes }) => ({ name, role, relationships, notes })),
      [
        { name: 'Ahab', role: 'Captain', relationships: '', notes: '' },
        { name: 'Starbuck', role: 'First mate', relationships: '', notes: '' },
      ],
    );
    assert.notEqual(book.notes.characters[0].id, book.notes.characters[1].id);
  }));

test('a chapter’s scribbles follow it, survive its deletion and come back with it', () =>
  withApp(async (app) => {
    const first = app.savedBook().chapters[0].id;
    await openScribbles(app);
    await app.type('textarea[aria-label="Chapter scribbles"]', 'Find the whale.');

    await openSidebar(app);
    await app.click('.new-chapter');
    await openScribbles(app);
    assert.equal(await app.execute(() => document.querySelector('#scribbles-panel textarea').value), '');
    await app.type('textarea[aria-label="Chapter scribbles"]', 'Storm here.');
    await clickText(app, 'Whole book', '.scribbles-scopes');
    await app.type('textarea[aria-label="Book scribbles"]', 'Keep it dark.');

    let book = await savedWhen(app, (saved) => saved.notes.bookScribbles === 'Keep it dark.', 'the scribbles on disk');
    const second = book.chapters[1].id;
    assert.deepEqual(book.notes.chapterScribbles, { [first]: 'Find the whale.', [second]: 'Storm here.' });

    await openChapterOptions(app, 0);
    await clickText(app, 'Delete chapter…', '.chapter-options');
    await clickText(app, 'Delete chapter', 'dialog');
    await dialogClosed(app);
    book = app.savedBook();
    assert.deepEqual(book.chapters.map((chapter) => chapter.id), [second]);
    assert.deepEqual(book.deletedChapters.map((chapter) => chapter.id), [first]);
    assert.equal(book.notes.chapterScribbles[first], 'Find the whale.');

    await openScribbles(app);
    assert.equal(await app.execute(() => document.querySelector('#scribbles-panel textarea').value), 'Storm here.');

    await openSidebar(app);
    await app.click('.recently-deleted');
    await clickText(app, `Restore ${book.deletedChapters[0].title}`, 'dialog');
    await dialogClosed(app);
    book = app.savedBook();
    assert.deepEqual(book.chapters.map((chapter) => chapter.id), [first, second]);
    assert.equal(book.activeId, first);
    assert.deepEqual(book.deletedChapters, []);
    await openScribbles(app);
    assert.equal(await app.execute(() => document.querySelector('#scribbles-panel textarea').value), 'Find the whale.');
  }));

test('chapters deleted one after the other and restored in that order come back in their places', async () => {
  const titles = ['Arrival', 'Storm', 'Wreck', 'Rescue'];
  const seeded = await openApp();
  try {
    const book = (await seeded.invoke('load_book')).value;
    book.chapters = titles.map((title, index) => ({ id: title.toLowerCase(), title: `Chapter ${index + 1} — ${title}`, content: `${title}.` }));
    book.activeId = 'arrival';
    assert.equal((await seeded.invoke('save_book', { book })).ok, true);
  } finally {
    await seeded.dispose({ keepHome: true });
  }
  const app = await launchApp({ root: seeded.root });
  try {
    await app.find('.workspace');
    for (const gone of ['Storm', 'Wreck']) {
      await openChapterOptions(app, 1);
      await clickText(app, 'Delete chapter…', '.chapter-options');
      await clickText(app, 'Delete chapter', 'dialog');
      await dialogClosed(app);
      await savedWhen(app, (saved) => saved.deletedChapters.some((chapter) => chapter.title.endsWith(gone)), `${gone} deleted`);
    }
    for (const back of ['Storm', 'Wreck']) {
      await openSidebar(app);
      await app.click('.recently-deleted');
      await clickText(app, `Restore Chapter ${titles.indexOf(back) + 1} — ${back}`, 'dialog');
      await dialogClosed(app);
    }
    const saved = app.savedBook();
    assert.deepEqual(saved.chapters.map((chapter) => chapter.id), titles.map((title) => title.toLowerCase()));
    assert.deepEqual(saved.deletedChapters, []);
    await openSidebar(app);
    const rows = await app.execute(() =>
      [...document.querySelectorAll('.chapter-row')].map((row) => [
        row.querySelector('.chapter-name').textContent,
        row.querySelector('.chapter-more').getAttribute('aria-label'),
      ]),
    );
    assert.deepEqual(
      rows,
      titles.map((title, index) => [`Chapter ${index + 1}`, `Options for Chapter ${index + 1} — ${title}`]),
    );
  } finally {
    await app.dispose();
  }
});

test('deleting the only chapter leaves a blank Chapter 1 and keeps the words in Recently deleted', () =>
  withApp(async (app) => {
    await typeInEditor(app, 'Call me Ishmael.');
    const before = await savedWhen(app, (saved) => app.chapterFile(saved.chapters[0].id).includes('Ishmael'), 'the words on disk');
    const old = before.chapters[0];

    await openChapterOptions(app, 0);
    await clickText(app, 'Delete chapter…', '.chapter-options');
    const lines = await app.execute(() => [...document.querySelectorAll('dialog p')].map((p) => p.textContent));
    assert.deepEqual(lines, [
      `Move “${old.title}” to Recently deleted? You can restore its words and formatting later.`,
      'A blank chapter will remain so you still have a place to write.',
    ]);
    await clickText(app, 'Delete chapter', 'dialog');
    await dialogClosed(app);

    const book = app.savedBook();
    assert.equal(book.chapters.length, 1);
    const [blank] = book.chapters;
    assert.notEqual(blank.id, old.id);
    assert.equal(blank.title, 'Chapter 1');
    assert.equal(book.activeId, blank.id);
    assert.equal(app.chapterFile(blank.id), '');
    assert.deepEqual(
      book.deletedChapters.map(({ id, title, position }) => ({ id, title, position })),
      [{ id: old.id, title: old.title, position: 0 }],
    );
    assert.match(deletedChapterFile(app, old.id), /Call me Ishmael\./);

    await openSidebar(app);
    assert.equal(await app.text('.recently-deleted'), 'Recently deleted (1)');
    await app.click('.recently-deleted');
    assert.deepEqual(
      await app.execute(() => [...document.querySelectorAll('.deleted-list li span')].map((span) => span.textContent)),
      [old.title],
    );
    await app.keys(Keys.ESCAPE);
    await dialogClosed(app);
  }));

test('deleting the only book opens a new Untitled book', () =>
  withApp(async (app) => {
    await openSidebar(app);
    await clickText(app, 'Overview', '.book-overview-link');
    const titleInput = '.notes-panel .note-field:nth-of-type(1) input';
    await clear(app, titleInput);
    await app.type(titleInput, 'Doomed');
    const doomed = await savedWhen(app, (saved) => saved.title === 'Doomed', 'the title on disk');
    const revision = app.currentRevision();

    await openSidebar(app);
    await app.click('.context-toggle');
    await app.click('.delete-book-action');
    const lines = await app.execute(() => [...document.querySelectorAll('dialog p')].map((p) => p.textContent));
    assert.deepEqual(lines, [
      'Delete “Doomed” from Tessaline, including its chapters and notes? You can’t undo this in Tessaline.',
      'Tessaline will open a new blank book.',
    ]);
    await clickText(app, 'Delete book', 'dialog');
    await dialogClosed(app);

    const book = app.savedBook();
    assert.equal(book.title, 'Untitled book');
    assert.notEqual(book.id, doomed.id);
    assert.deepEqual(book.otherBooks, []);
    assert.deepEqual(book.chapters.map((chapter) => chapter.title), ['Chapter 1']);
    assert.equal(app.currentRevision(), revision + 1);
    assert.equal(await bookTitleShown(app), 'Untitled book');
  }));

// Holds every `save_book` request in the page until released, so an operation stays running.
function holdSaves(app) {
  return app.execute(() => {
    const handler = window.webkit.messageHandlers.tessaline;
    const post = handler.postMessage.bind(handler);
    window.heldSaves = [];
    handler.postMessage = (text) =>
      text.includes('"cmd":"save_book"')
        ? new Promise((resolve) => window.heldSaves.push(() => resolve(post(text))))
        : post(text);
  });
}

// Sends the held requests on and stops holding.
const releaseSaves = (app) =>
  app.execute(() => {
    delete window.webkit.messageHandlers.tessaline.postMessage;
    window.heldSaves.splice(0).forEach((release) => release());
  });

test('Escape waits for a running operation, and a failing save shows its text in the dialog', () =>
  withApp(async (app) => {
    await typeInEditor(app, 'Words to keep');
    const saved = await savedWhen(app, (book) => app.chapterFile(book.chapters[0].id).includes('Words to keep'), 'the words on disk');
    const chapterId = saved.chapters[0].id;
    const revision = app.currentRevision();

    await holdSaves(app);
    await openChapterOptions(app, 0);
    await clickText(app, 'Delete chapter…', '.chapter-options');
    await clickText(app, 'Delete chapter', 'dialog');
    await app.waitFor(() => window.heldSaves.length === 1, { message: 'the operation’s save' });
    assert.equal(await app.execute(() => [...document.querySelectorAll('dialog button')].every((b) => b.disabled)), true);
    await app.keys(Keys.ESCAPE);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await openDialog(app), true);

    setImmutable(app.manuscriptDir, true);
    try {
      await releaseSaves(app);
      const failure = await app.text('dialog .import-error');
      assert.match(failure, /\(os error \d+\)$/);
      assert.equal(await app.execute(() => [...document.querySelectorAll('dialog button')].some((b) => b.disabled)), false);
      assert.equal(app.currentRevision(), revision);
      assert.equal(await app.exists('.chapter-more'), true);
      await app.keys(Keys.ESCAPE);
      await dialogClosed(app);

      // The pending edit cannot be saved, so the operation refuses to start.
      await typeInEditor(app, ' and more');
      await app.find('.error-banner');
      await openChapterOptions(app, 0);
      await clickText(app, 'Delete chapter…', '.chapter-options');
      await clickText(app, 'Delete chapter', 'dialog');
      assert.equal(await app.text('dialog .import-error'), 'Save your current changes first, then try again.');
      await clickText(app, 'Cancel', 'dialog');
      await dialogClosed(app);
    } finally {
      setImmutable(app.manuscriptDir, false);
    }

    await clickText(app, 'Retry saving', '.error-banner');
    const book = await savedWhen(app, () => app.chapterFile(chapterId).includes('Words to keep and more'), 'every word on disk');
    assert.deepEqual(book.chapters.map((chapter) => chapter.id), [chapterId]);
    assert.deepEqual(book.deletedChapters, []);
  }));
