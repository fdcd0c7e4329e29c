// Importing manuscripts through the New-book dialog in the real window: the file chooser
// gets a real file path, and the created book and the kept copy are checked on disk.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { Keys, buildDir, launchApp, waitUntil } from './harness.mjs';
import { footnote, inflatingWordFile, paragraph, wordFile } from './wordFixture.mjs';

// The shared corpus lies beside the checkout.
const corpus = fileURLToPath(new URL('../../../shared/corpus', import.meta.url));
// Manuscripts as LibreOffice and pandoc write them, made by the script beside them.
const fixtures = fileURLToPath(new URL('./fixtures', import.meta.url));
// Reading and creating end with the dialog's own signs (its proposal, its alert, its closing);
// this bound only ends a wait that no sign will ever end, on however loaded a machine.
const patience = 600000;

async function clickText(app, text, scope = 'body') {
  const element = await waitUntil(
    () =>
      app.execute(
        (wanted, scopeCss) =>
          [...document.querySelectorAll(`${scopeCss} button`)].find(
            (button) => button.textContent.trim() === wanted || button.getAttribute('aria-label') === wanted,
          ) ?? null,
        text,
        scope,
      ),
    { message: `“${text}”` },
  );
  await app.click(element);
}

async function openNewBookDialog(app) {
  if (!(await app.exists('.workspace.navigation-open'))) await app.click('.navigation-toggle');
  await app.click('.context-toggle');
  await clickText(app, 'New book…', '#book-context');
  await app.find('dialog.import-dialog[open]');
}

// The labels and subtitles of the proposed chapters, once the file has been read.
async function chooseFile(app, path) {
  await app.click('.new-book-mode label:last-child input');
  await app.type('.import-file input[type=file]', path);
  return waitUntil(
    () =>
      app.execute(() => {
        const error = document.querySelector('.import-dialog .import-error');
        if (error) return { error: error.textContent };
        const buttons = [...document.querySelectorAll('.import-preview nav button')];
        return buttons.length ? { chapters: buttons.map((button) => button.textContent) } : null;
      }),
    { timeout: patience, message: `the chapters of ${path}` },
  );
}

async function createBook(app, title) {
  const before = app.currentRevision();
  await clickText(app, 'Create book', '.import-footer');
  await waitUntil(async () => !(await app.exists('dialog.import-dialog')), { timeout: patience, message: 'the dialog to close' });
  return waitUntil(() => app.currentRevision() > before && app.savedBook()?.title === title && app.savedBook(), {
    timeout: patience,
    message: `the book “${title}” on disk`,
  });
}

function backupOf(app, fileName) {
  const imports = join(app.manuscriptDir, 'imports');
  const folders = readdirSync(imports).filter((name) => existsSync(join(imports, name, fileName)));
  assert.equal(folders.length, 1, `one backup of ${fileName}`);
  assert.match(folders[0], /^source-/);
  return readFileSync(join(imports, folders[0], fileName));
}

test('imports Markdown, text and Word manuscripts as new books', { timeout: 180000 }, async () => {
  const app = await launchApp();
  try {
    await app.find('.workspace');
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });

    const shots = join(buildDir, 'e2e-screenshots');
    mkdirSync(shots, { recursive: true });
    await openNewBookDialog(app);
    await app.screenshot(join(shots, 'new-book-dialog.png'));
    await app.keys(Keys.ESCAPE);
    await waitUntil(async () => !(await app.exists('dialog.import-dialog')), { message: 'Escape to close the dialog' });

    await openNewBookDialog(app);
    const markdown = await chooseFile(app, join(corpus, 'moby-dick.md'));
    assert.equal(markdown.error, undefined);
    assert.equal(markdown.chapters[0], 'Opening pages');
    assert.equal(markdown.chapters[1], 'Chapter 1Loomings.');
    assert.equal(markdown.chapters.at(-1), 'Epilogue');
    assert.equal(await app.execute(() => document.querySelector('.import-book-title input').value), 'moby-dick');
    await app.screenshot(join(shots, 'import-dialog.png'));
    let book = await createBook(app, 'moby-dick');
    assert.equal(book.chapters.length, markdown.chapters.length);
    assert.equal(book.chapters[1].title, 'Chapter 1 — Loomings.');
    assert.match(app.chapterFile(book.chapters[1].id), /^Call me Ishmael\./);
    assert.deepEqual(backupOf(app, 'moby-dick.md'), readFileSync(join(corpus, 'moby-dick.md')));

    await openNewBookDialog(app);
    const text = await chooseFile(app, join(corpus, 'moby-dick.txt'));
    assert.equal(text.chapters[1], 'Chapter 1Loomings.');
    assert.equal(text.chapters.length, markdown.chapters.length);
    book = await createBook(app, 'moby-dick');
    assert.equal(book.otherBooks.length, 2);
    assert.match(app.chapterFile(book.chapters[1].id), /^Call me Ishmael\\\./);
    assert.deepEqual(backupOf(app, 'moby-dick.txt'), readFileSync(join(corpus, 'moby-dick.txt')));

    await openNewBookDialog(app);
    const word = await chooseFile(app, join(corpus, 'docx', 'tiny-picture.docx'));
    assert.deepEqual(word.chapters, ['Chapter 1Imported manuscript']);
    const notes = await app.execute(() => [...document.querySelectorAll('.import-warnings li')].map((li) => li.textContent));
    assert.equal(notes[0], '1 image is kept in the original Word file; placeholders appear in the imported text.');
    await app.screenshot(join(shots, 'import-dialog-word.png'));
    book = await createBook(app, 'tiny-picture');
    assert.deepEqual(
      book.chapters.map((chapter) => chapter.title),
      ['Chapter 1 — Imported manuscript'],
    );
    assert.match(app.chapterFile(book.chapters[0].id), /\[Image retained in the original Word file\]/);
    assert.deepEqual(backupOf(app, 'tiny-picture.docx'), readFileSync(join(corpus, 'docx', 'tiny-picture.docx')));
  } finally {
    await app.dispose();
  }
});

test('imports a plain-text novel whose chapter lines end in a full stop, with plain titles', { timeout: 120000 }, async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tessaline-import-'));
  const novel = join(folder, 'The Voyage.txt');
  writeFileSync(
    novel,
    'The Voyage\r\n\r\nCHAPTER I.\r\n\r\nIt began at sea.\r\n\r\nCHAPTER II. Tom & Jerry\r\n\r\nThey met at the inn.\r\n\r\n' +
      'Chapter 3.\r\n==========\r\n\r\nAshore.\r\n\r\nEpilogue.\r\n\r\nHome again.\r\n',
  );
  const app = await launchApp();
  try {
    await app.find('.workspace');
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });
    await openNewBookDialog(app);
    const proposal = await chooseFile(app, novel);
    assert.deepEqual(proposal.chapters, ['Opening pages', 'Chapter 1', 'Chapter 2Tom & Jerry', 'Chapter 3', 'Epilogue']);
    const book = await createBook(app, 'The Voyage');
    assert.deepEqual(
      book.chapters.map((chapter) => chapter.title),
      ['Opening pages', 'Chapter 1', 'Chapter 2 — Tom & Jerry', 'Chapter 3', 'Epilogue'],
    );
    assert.deepEqual(
      book.chapters.map((chapter) => app.chapterFile(chapter.id)),
      ['The Voyage\n', 'It began at sea\\.\n', 'They met at the inn\\.\n', 'Ashore\\.\n', 'Home again\\.'],
    );
    // The chapter heading and its title field show the plain title.
    if (!(await app.exists('.workspace.navigation-open'))) await app.click('.navigation-toggle');
    await clickText(app, 'Chapter 2', '.chapter-list');
    const heading = await waitUntil(
      () =>
        app.execute(() => {
          const opening = document.querySelector('.chapter-opening');
          const title = opening?.querySelector('.chapter-title')?.value;
          return title ? { text: opening.innerText, title } : null;
        }),
      { message: 'the second chapter opened' },
    );
    assert.equal(heading.title, 'Tom & Jerry');
    assert.doesNotMatch(heading.text, /&amp;/);
    assert.deepEqual(backupOf(app, 'The Voyage.txt'), readFileSync(novel));
  } finally {
    await app.dispose();
    rmSync(folder, { recursive: true, force: true });
  }
});

// What the writer sees of the open chapter in the rich editor: its blocks' names and texts.
async function openChapterBlocks(app, label) {
  if (!(await app.exists('.workspace.navigation-open'))) await app.click('.navigation-toggle');
  await clickText(app, label, '.chapter-list');
  return waitUntil(
    () =>
      app.execute(() => {
        const surface = document.querySelector('.ProseMirror');
        const blocks = surface ? [...surface.children].map((block) => [block.nodeName, block.textContent]) : [];
        return blocks.length ? blocks : null;
      }),
    { timeout: patience, message: `the blocks of ${label}` },
  );
}

test('imports an indented plain-text novel as paragraphs, and a Word file with every word in its chapter', { timeout: 180000 }, async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tessaline-import-'));
  const app = await launchApp();
  try {
    await app.find('.workspace');
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });

    const novel = join(folder, 'Indented.txt');
    writeFileSync(novel, '\tChapter 1\n\n\tIt was late. He said - all but one.\n\n    CHAPTER II.\n\n    The sun-lit sea (at last).\n');
    await openNewBookDialog(app);
    assert.deepEqual((await chooseFile(app, novel)).chapters, ['Chapter 1', 'Chapter 2']);
    let book = await createBook(app, 'Indented');
    assert.equal(app.chapterFile(book.chapters[0].id), 'It was late\\. He said \\- all but one\\.\n');
    assert.deepEqual(await openChapterBlocks(app, 'Chapter 2'), [['P', 'The sun-lit sea (at last).']]);

    const run = (text) => `<w:r><w:t xml:space="preserve">${text}</w:t></w:r>`;
    const word = join(folder, 'Harbour.docx');
    writeFileSync(
      word,
      wordFile(
        [
          paragraph('Chapter 1'),
          `<w:p>${run('The whale was white')}<w:r><w:footnoteReference w:id="1"/></w:r>${run('.')}</w:p>`,
          paragraph('Chapter 2'),
          `<w:p>${run('See ')}<w:fldSimple w:instr="REF harbour">${run('the harbour scene')}</w:fldSimple>${run(' by ')}` +
            `<w:dir w:val="rtl">${run('שלום')}</w:dir>${run('.')}</w:p>`,
          paragraph('Chapter 3'),
          `<w:p>${run('Ends with (3.3)')}<w:r><w:br w:type="page"/><w:t>Chapter 4</w:t></w:r></w:p>`,
          paragraph('The last words.'),
        ].join(''),
        footnote(1, 'White as snow.'),
      ),
    );
    await openNewBookDialog(app);
    assert.deepEqual((await chooseFile(app, word)).chapters, ['Chapter 1', 'Chapter 2', 'Chapter 3', 'Chapter 4']);
    book = await createBook(app, 'Harbour');
    assert.deepEqual(
      book.chapters.map((chapter) => app.chapterFile(chapter.id)),
      [
        'The whale was white\\[1\\].\n\n\\[1\\] White as snow.\n',
        'See the harbour scene by שלום.\n',
        'Ends with (3.3)\n',
        'The last words.',
      ],
    );
    assert.deepEqual(await openChapterBlocks(app, 'Chapter 1'), [['P', 'The whale was white[1].'], ['P', '[1] White as snow.']]);
  } finally {
    await app.dispose();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('refuses a Word file that inflates to a gibibyte, keeps the page usable, and proposes a one-line novel quickly', { timeout: 240000 }, async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tessaline-import-'));
  const app = await launchApp();
  try {
    await app.find('.workspace');
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });
    const bomb = join(folder, 'Bomb.docx');
    writeFileSync(bomb, inflatingWordFile(1));

    await openNewBookDialog(app);
    assert.deepEqual(await chooseFile(app, bomb), {
      error: 'This Word file unpacks to more than 64 MB, far more than any manuscript. Check that it opens correctly, then save a new .docx copy.',
    });
    mkdirSync(join(buildDir, 'e2e-screenshots'), { recursive: true });
    await app.screenshot(join(buildDir, 'e2e-screenshots', 'import-dialog-refused.png'));
    // Escape while the file is still read ends the read with the dialog.
    await app.type('.import-file input[type=file]', bomb);
    await app.find('.import-dialog [role=status]');
    app.xdotool('key', 'Escape');
    await waitUntil(async () => !(await app.exists('dialog.import-dialog')), { timeout: patience, message: 'Escape to end the read' });

    const oneLine = join(folder, 'One line.txt');
    writeFileSync(oneLine, readFileSync(join(corpus, 'moby-dick.txt'), 'utf8').replace(/\s+/g, ' '));
    await openNewBookDialog(app);
    assert.deepEqual((await chooseFile(app, oneLine)).chapters, ['Chapter 1Imported manuscript']);
    const book = await createBook(app, 'One line');
    assert.equal(book.chapters.length, 1);
    const blocks = await openChapterBlocks(app, 'Chapter 1');
    assert.equal(blocks.length, 1);
    assert.match(blocks[0][1], /^MOBY-DICK; or, THE WHALE\. By Herman Melville CHAPTER 1\. Loomings\. Call me Ishmael\./);
  } finally {
    await app.dispose();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('Cancel ends the read of a long Word file, and the next Word file is read', { timeout: 240000 }, async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tessaline-import-'));
  const app = await launchApp();
  try {
    await app.find('.workspace');
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });
    const long = join(folder, 'Long.docx');
    writeFileSync(long, wordFile(Array.from({ length: 100_000 }, (_, at) => paragraph(`Paragraph ${at + 1} of a long manuscript.`)).join('')));
    await openNewBookDialog(app);
    await app.click('.new-book-mode label:last-child input');
    await app.type('.import-file input[type=file]', long);
    await app.find('.import-dialog [role=status]');
    await clickText(app, 'Cancel', '.import-footer');
    await waitUntil(async () => !(await app.exists('dialog.import-dialog')), { timeout: patience, message: 'Cancel to end the read' });

    await openNewBookDialog(app);
    assert.deepEqual((await chooseFile(app, join(fixtures, 'harbour-pandoc.docx'))).chapters, ['Opening pages', 'Chapter 1', 'Chapter 2', 'Chapter 3']);
  } finally {
    await app.dispose();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('imports Word files written by LibreOffice and pandoc with their scene breaks and styled italics', { timeout: 240000 }, async () => {
  const app = await launchApp();
  try {
    await app.find('.workspace');
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });
    const shots = join(buildDir, 'e2e-screenshots');
    mkdirSync(shots, { recursive: true });
    for (const name of ['harbour-libreoffice.docx', 'harbour-pandoc.docx']) {
      await openNewBookDialog(app);
      assert.deepEqual((await chooseFile(app, join(fixtures, name))).chapters, ['Opening pages', 'Chapter 1', 'Chapter 2', 'Chapter 3'], name);
      const notes = await app.execute(() => [...document.querySelectorAll('.import-warnings li')].map((li) => li.textContent));
      assert.deepEqual(notes.filter((note) => note.startsWith('Unrecognised run style')), [], name);
      await clickText(app, 'Chapter 1', '.import-preview nav');
      await app.screenshot(join(shots, `import-dialog-${name.replace('.docx', '')}.png`));
      const book = await createBook(app, name.replace('.docx', ''));
      assert.equal(
        app.chapterFile(book.chapters[1].id),
        'The _Pequod_ sailed on the 1*st* of the month, **at dawn**, and nobody waved.\n\n\\#\n\nAfter the break the harbour was _quiet_ again.\n',
        name,
      );
      assert.deepEqual(
        await openChapterBlocks(app, 'Chapter 1'),
        [['P', 'The Pequod sailed on the 1st of the month, at dawn, and nobody waved.'], ['P', '#'], ['P', 'After the break the harbour was quiet again.']],
        name,
      );
      const marks = await app.execute(() => [...document.querySelectorAll('.ProseMirror em, .ProseMirror strong')].map((mark) => [mark.nodeName, mark.textContent]));
      assert.deepEqual(marks, [['EM', 'Pequod'], ['EM', 'st'], ['STRONG', 'at dawn'], ['EM', 'quiet']], name);
    }
    await app.screenshot(join(shots, 'import-word-scene-break.png'));
  } finally {
    await app.dispose();
  }
});

// The preview of a chapter far longer than it holds at once, read with real keys: the text in
// view stays put as the preview moves on, Ctrl+Home and Ctrl+End reach its ends, and a split
// there cuts the whole chapter. Its lines are short and numbered, none wrapped, so the line at
// the top of the view tells where the writer is.
const longLines = Array.from({ length: 2000 }, (_, at) => `Line ${String(at).padStart(4, '0')} of a long chapter, read a part at a time.`);
// Keys go to the window that has the focus, which a resize may have taken.
const press = (app, ...keys) => {
  app.xdotool('windowfocus', '--sync', app.windowId());
  app.xdotool('key', '--clearmodifiers', ...keys);
};
// The dialog scrolls the preview into view, as the writer would.
const showPreview = (app) => app.execute(() => document.querySelector('.import-chapter textarea').scrollIntoView({ block: 'nearest' }));

// Which chapter line is at the top of the view, in lines and fractions of a line; the page
// also notes it at each scroll of the preview.
const viewTop = (app) =>
  app.execute(() => {
    const area = document.querySelector('.import-chapter textarea');
    const top = () => Number(area.value.slice(5, 9)) + area.scrollTop / parseFloat(getComputedStyle(area).lineHeight);
    if (!window.__viewTops) {
      window.__viewTops = [];
      area.addEventListener('scroll', () => window.__viewTops.push(top()));
    }
    return { first: Number(area.value.slice(5, 9)), top: top(), length: area.value.length, scrolls: window.__viewTops.length };
  });

// Presses a key that scrolls, each time once the view has moved; answers the largest step
// from one scroll to the next, in lines, and the view before and after.
async function pageThrough(app, key, times) {
  const start = await viewTop(app);
  let last = start;
  for (let at = 0; at < times; at += 1) {
    const before = last;
    press(app, key);
    last = await waitUntil(
      async () => {
        const now = await viewTop(app);
        return now.scrolls > before.scrolls && now.top !== before.top ? now : null;
      },
      { message: `${key} to scroll` },
    );
  }
  const tops = await app.execute((from) => window.__viewTops.slice(from), start.scrolls);
  const step = Math.max(...tops.slice(1).map((top, at) => Math.abs(top - tops[at])));
  return { start, end: last, step };
}

// Scrolls the preview as its scroll bar would, three views from its end or two from its start,
// once no move of the window is due; answers when the page has seen the scroll.
const scrollPreview = (app, where) =>
  app.executeAsync((near, done) => {
    const area = document.querySelector('.import-chapter textarea');
    area.addEventListener('scroll', () => done(), { once: true });
    area.scrollTop = near === 'near its end' ? area.scrollHeight - 3 * area.clientHeight : 2 * area.clientHeight;
  }, where);

async function clickLastLine(app) {
  await showPreview(app);
  const [x, y] = await app.execute(() => {
    const area = document.querySelector('.import-chapter textarea');
    const box = area.getBoundingClientRect();
    const style = getComputedStyle(area);
    return [Math.round(box.left + 40), Math.round(box.bottom - parseFloat(style.paddingBottom) - parseFloat(style.lineHeight) / 2)];
  });
  const actions = [{ type: 'pointerMove', origin: 'viewport', x, y }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }];
  await app.session('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  await app.session('DELETE', '/actions');
}

test('a long chapter’s preview moves on seamlessly with the keys, reaches its end and splits there', { timeout: 240000 }, async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tessaline-preview-'));
  const manuscript = join(folder, 'Long.md');
  writeFileSync(manuscript, longLines.join('\n'));
  const app = await launchApp();
  try {
    await app.find('.workspace');
    await waitUntil(() => app.currentRevision() >= 1, { message: 'the first save' });
    await openNewBookDialog(app);
    assert.deepEqual((await chooseFile(app, manuscript)).chapters, ['Chapter 1Imported manuscript']);

    const opened = await viewTop(app);
    assert.equal(opened.first, 0);
    assert.ok(opened.length < longLines.join('\n').length / 4, `the preview holds ${opened.length} characters`);
    const shots = join(buildDir, 'e2e-screenshots');
    mkdirSync(shots, { recursive: true });
    await showPreview(app);
    await app.screenshot(join(shots, 'import-preview-long.png'));

    // Near the window's end, PageDown carries on past it, a page at a time and no more.
    await app.click('.import-chapter textarea');
    await scrollPreview(app, 'near its end');
    const pageLines = await app.execute(() => {
      const area = document.querySelector('.import-chapter textarea');
      return area.clientHeight / parseFloat(getComputedStyle(area).lineHeight);
    });
    const down = await pageThrough(app, 'Next', 6);
    assert.ok(down.end.first > down.start.first, 'the preview moved on');
    assert.ok(down.end.top > down.start.top && down.step <= pageLines, `down by steps of up to ${down.step} lines of ${pageLines}`);

    // And near its start, PageUp carries it back.
    await scrollPreview(app, 'near its start');
    const up = await pageThrough(app, 'Prior', 6);
    assert.ok(up.end.first < up.start.first, 'the preview moved back');
    assert.ok(up.end.top < up.start.top && up.step <= pageLines, `up by steps of up to ${up.step} lines of ${pageLines}`);

    // Ctrl+End reaches the last line with a window no larger than the first, and Ctrl+Home the first.
    const atEnd = () =>
      waitUntil(
        () =>
          app.execute((last) => {
            const area = document.querySelector('.import-chapter textarea');
            const bottom = area.scrollTop > 0 && area.scrollTop + area.clientHeight >= area.scrollHeight - 1;
            return area.value.endsWith(last) && bottom && area.value.length;
          }, longLines.at(-1)),
        { message: 'Ctrl+End to reach the last line' },
      );
    press(app, 'ctrl+End');
    assert.ok((await atEnd()) <= opened.length * 1.5);
    await app.setWindowRect({ width: 600, height: 500 });
    press(app, 'ctrl+End');
    await atEnd();
    await showPreview(app);
    await app.screenshot(join(shots, 'import-preview-long-end-600x500.png'));
    await app.setWindowRect({ width: 1180, height: 800 });
    press(app, 'ctrl+Home');
    await app.waitFor(() => document.querySelector('.import-chapter textarea').value.startsWith('Line 0000'), { message: 'Ctrl+Home' });
    press(app, 'ctrl+End');
    await atEnd();

    await clickLastLine(app);
    await clickText(app, 'Split at cursor', '.import-adjust');
    await app.waitFor(() => document.querySelectorAll('.import-preview nav button').length === 2, { message: 'the split' });
    assert.equal(await app.execute(() => document.querySelector('.import-chapter textarea').value), longLines.at(-1));

    const book = await createBook(app, 'Long');
    assert.deepEqual(
      book.chapters.map((chapter) => app.chapterFile(chapter.id)),
      [`${longLines.slice(0, -1).join('\n')}\n`, longLines.at(-1)],
    );
  } finally {
    await app.dispose();
    rmSync(folder, { recursive: true, force: true });
  }
});
