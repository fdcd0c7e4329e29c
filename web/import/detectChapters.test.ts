import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { detectChapters } from './detectChapters';
import { escapeMarkdown } from './escapeMarkdown';
import { flattenInline } from './flattenInline';
import { NUMBERING_NOTE, numberingNotes } from './numberingNotes';
import { joinWithPrevious, splitAtCursor } from './proposalEdits';
import { tidyImportedMarkdown } from './tidyImportedMarkdown';

// The shared corpus lies beside the checkout.
const corpus = `${import.meta.dirname}/../../../shared/corpus/`;
const titles = (markdown: string) => detectChapters(markdown).map((chapter) => chapter.title);

describe('detectChapters', () => {
  it.each([
    ['explicit lines after blank lines', 'Chapter One\n\na\n\nChapter Two\nb', ['Chapter 1', 'Chapter 2']],
    ['a part heading before chapter headings', '# Part One\n\n## Chapter 1\na\n## Chapter 2\nb', ['Opening pages', 'Chapter 1', 'Chapter 2']],
    ['the shallowest level seen twice', '# A\n## B\nb\n## C\nc', ['Opening pages', 'Chapter 1 — B', 'Chapter 2 — C']],
    ['level 1 over level 2', '# A\n## B\n# C\n## D', ['Chapter 1 — A', 'Chapter 2 — C']],
    ['headings over one explicit line', 'Prologue\n\n## X\nx\n## Y\ny\n## Z', ['Opening pages', 'Chapter 1 — X', 'Chapter 2 — Y', 'Chapter 3 — Z']],
    ['a single heading', '# Only\ntext', ['Imported manuscript']],
    ['no heading at all', 'just text', ['Imported manuscript']],
    ['an explicit line under a paragraph line', 'Chapter 1\n\na\nChapter 3\nb', ['Imported manuscript']],
    ['chapter lines in a text of one paragraph to a line', escapeMarkdown('Title\nCHAPTER 1. Rain.\nWet.\nChapter 2\nDry.'), ['Opening pages', 'Chapter 1 — Rain.', 'Chapter 2']],
    ['chapter lines outnumbering its blank lines', 'Chapter 1\na\n\nb\nChapter 2\nc\nChapter 3: Sun\nd', ['Chapter 1', 'Chapter 2', 'Chapter 3 — Sun']],
    ['a line under a paragraph line that only begins like a chapter', 'Chapter 1\na\nChapter 2 was long\nb', ['Imported manuscript']],
    ['the same line as a heading', 'Chapter 1\n\na\n# Chapter 3\nb', ['Chapter 1', 'Chapter 2']],
    ['strong emphasis around an explicit line', '**Chapter 4**\n\na\n\n**Chapter 5**', ['Chapter 1', 'Chapter 2']],
    ['headings in fences and indented code', '```\n# A\n```\n    # B\n\t# C\n# D', ['Imported manuscript']],
    ['named sections keep their names', 'Prologue\n\np\n\nChapter 1: Rain\n\nr\n\nEpilogue', ['Prologue', 'Chapter 1 — Rain', 'Epilogue']],
    ['plain-text chapter lines ending in a full stop', escapeMarkdown('CHAPTER I.\n\na\n\nChapter 2.\n\nb\n\nEpilogue.\n\nc'), ['Chapter 1', 'Chapter 2', 'Epilogue']],
    ['character references in titles, decoded', escapeMarkdown('Chapter 1: Tom & Jerry\n\na\n\nChapter 2: &amp;\n\nb'), ['Chapter 1 — Tom & Jerry', 'Chapter 2 — &amp;']],
    ['an indented plain-text novel', escapeMarkdown('\tChapter 1\n\n\tIt was late.\n\n    CHAPTER II.\n\n    Out - all.'), ['Chapter 1', 'Chapter 2']],
    ['markers and references that make a name', '**Chap**ter 1\n\na\n\n&#67;hapter 2\n\nb\n\nPro*logue*', ['Chapter 1', 'Chapter 2', 'Prologue']],
    ['character references in Markdown headings', '# Caf&eacute; &amp; Bar\na\n# &#8220;Rain&#x201D; &copy 1851 &notit;\nb', ['Chapter 1 — Café & Bar', 'Chapter 2 — “Rain” &copy 1851 &notit;']],
  ])('%s', (_case, markdown, expected) => {
    expect(titles(markdown)).toEqual(expected);
  });

  it('cuts the content between starts, without the start lines and one leading line break', () => {
    expect(detectChapters('# Part One\n\n## Chapter 1\n\na\n# inner\n## Chapter 2\nb')).toEqual([
      { title: 'Opening pages', content: '# Part One\n' },
      { title: 'Chapter 1', sourceTitle: 'Chapter 1', content: 'a\n# inner' },
      { title: 'Chapter 2', sourceTitle: 'Chapter 2', content: 'b' },
    ]);
  });

  it('takes a setext underline with its chapter line, not into the chapter', () => {
    const markdown = 'Chapter 1\n=========\n\na\n\nChapter 2\n---\nb\n\nChapter 3\n\n=\n\nc';
    expect(detectChapters(markdown).map((chapter) => chapter.content)).toEqual(['a\n', 'b\n', '=\n\nc']);
    const text = escapeMarkdown('Chapter 1.\n----------\n\na\n\nChapter 2.\n\nb');
    expect(detectChapters(text).map((chapter) => chapter.content)).toEqual(['a\n', 'b']);
  });

  it('reads an indented plain-text paragraph as its words, its escapes as the characters', () => {
    const chapters = detectChapters(tidyImportedMarkdown(escapeMarkdown('Chapter 1\n\n\tIt was late. Out - all.\n\tThe sun-lit sea.\n\nChapter 2\n\n    Doom.')));
    expect(chapters.map((chapter) => chapter.content)).toEqual(['It was late\\. Out \\- all\\.\nThe sun\\-lit sea\\.\n', 'Doom\\.']);
  });

  it('keeps the whole text in the fallback chapter, and leaves out opening pages of no-break spaces', () => {
    expect(detectChapters('')).toEqual([{ title: 'Imported manuscript', content: '' }]);
    expect(detectChapters('\n&nbsp;\n\n# A\na\n# B\nb')[0].title).toBe('Chapter 1 — A');
  });

  it('proposes the opening pages, the 135 chapters and the epilogue of the corpus novel', () => {
    // A word processor's text export writes the novel one paragraph to a line.
    const oneParagraphToALine = 'moby-dick.txt without blank lines';
    for (const name of ['moby-dick.md', 'moby-dick.txt', oneParagraphToALine]) {
      const file = name === oneParagraphToALine ? 'moby-dick.txt' : name;
      let text = readFileSync(`${corpus}${file}`, 'utf8');
      if (name === oneParagraphToALine) text = text.replace(/\n\n+/g, '\n');
      const markdown = tidyImportedMarkdown(file.endsWith('.txt') ? escapeMarkdown(text) : text);
      const chapters = detectChapters(markdown);
      expect(chapters.length, name).toBe(137);
      expect(chapters[0].title, name).toBe('Opening pages');
      expect(chapters[1].title, name).toBe('Chapter 1 — Loomings.');
      expect(chapters[135].title, name).toBe('Chapter 135 — The Chase.—Third Day.');
      expect(chapters[136].title, name).toBe('Epilogue');
      // The plain-text novel's indented verse reads as text, never as code showing its escapes.
      if (file.endsWith('.txt')) expect(chapters.filter((chapter) => /^( {4}|\t)/m.test(chapter.content)), name).toEqual([]);
    }
  });
});

describe('detectChapters with the references and notes gathered at the end', () => {
  it('gives each chapter the definitions it uses, and leaves the others where they were', () => {
    const markdown = [
      '# Chapter 1', '', 'A note.[^1] A [link][sea] and [shared].', '',
      '# Chapter 2', '', 'Another.[^2] [Shared].', '', '```', '[sea]: https://example.org/code', '```', '',
      '[^1]: First.', '', '[^2]: Long note', '', '    with a second paragraph.', '',
      '  [sea]: https://example.org/sea', '  [shared]: https://example.org/shared', '  [unused]: https://example.org/unused',
    ].join('\n');
    expect(detectChapters(markdown).map((chapter) => chapter.content)).toEqual([
      'A note.[^1] A [link][sea] and [shared].\n\n[^1]: First.\n\n  [sea]: https://example.org/sea\n\n  [shared]: https://example.org/shared\n',
      'Another.[^2] [Shared].\n\n```\n[sea]: https://example.org/code\n```\n\n[^2]: Long note\n\n    with a second paragraph.\n\n' +
        '  [shared]: https://example.org/shared\n  [unused]: https://example.org/unused',
    ]);
  });
});

describe('flattenInline', () => {
  it.each([
    ['**Chapter 4**', 'Chapter 4'],
    ['_Chapter *Seven*_', 'Chapter Seven'],
    ['Chapter 1\\. Tom &amp; [Jerry](x) `code` ~~gone~~', 'Chapter 1. Tom & [Jerry](x) `code` ~~gone~~'],
    [' Chapter 2: [Rain](x) `c` ~~d~~ <b>e</b> www.x.org ', 'Chapter 2: [Rain](x) `c` ~~d~~ <b>e</b> www.x.org'],
    ['CHAPTER 1\\. Loo\\-mings\\. \\a\\', 'CHAPTER 1. Loo-mings. \\a\\'],
    ['\\&amp; `&amp;` &#38; &#0; &#xD800; &Amp; &semi;', '&amp; `&amp;` & \ufffd \ufffd &Amp; ;'],
  ])('%s', (text, plain) => {
    expect(flattenInline(text)).toBe(plain);
  });

  it('drops a closing run of "#" from heading titles, with or without a space', () => {
    expect(titles('# Rain #\n# C#')).toEqual(['Chapter 1 — Rain', 'Chapter 2 — C']);
  });
});

describe('numberingNotes', () => {
  it('notes retitled chapters only', () => {
    expect(numberingNotes(detectChapters('Chapter One\n\na\n\nChapter Two\nb'))).toEqual([NUMBERING_NOTE]);
    expect(numberingNotes(detectChapters('Chapter 1\n\na\n\nChapter 2\nb'))).toEqual([]);
    expect(numberingNotes(detectChapters('one chapter'))).toEqual([]);
  });
});

describe('joinWithPrevious and splitAtCursor', () => {
  const proposal = detectChapters('# Chapter 1\na\n# Chapter 2: Rain\nb\n# Chapter 3\nc');

  it('joins a chapter onto the one before, its title kept as a heading, and renumbers the rest', () => {
    expect(joinWithPrevious(proposal, 1)).toEqual([
      { title: 'Chapter 1', sourceTitle: 'Chapter 1', content: 'a\n\n# Chapter 2 — Rain\n\nb' },
      { title: 'Chapter 2', sourceTitle: 'Chapter 3', content: 'c' },
    ]);
    expect(joinWithPrevious(proposal, 0)).toBe(proposal);
    expect(joinWithPrevious(proposal, 3)).toBe(proposal);
  });

  it('splits at the start of the caret line and numbers the new part in reading order', () => {
    const chapters = [{ title: 'Chapter 1', content: 'one\ntwo two\nthree' }];
    expect(splitAtCursor(chapters, 0, 6)).toEqual([
      { title: 'Chapter 1', content: 'one\n' },
      { title: 'Chapter 2', content: 'two two\nthree' },
    ]);
  });

  it.each([
    ['on the first line', 'one\ntwo', 2],
    ['at the very start', 'one\ntwo', 0],
    ['at the very end', 'one\ntwo', 7],
    ['where the first part would be blank', '\n \ntwo', 3],
    ['where the second part would be blank', 'one\n \n', 5],
  ])('refuses a split %s', (_case, content, caret) => {
    const chapters = [{ title: 'Chapter 1', content }];
    expect(splitAtCursor(chapters, 0, caret)).toBe(chapters);
    expect(splitAtCursor(chapters, 1, 1)).toBe(chapters);
  });
});
