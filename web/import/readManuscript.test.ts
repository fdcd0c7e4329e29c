import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import {
  characterStyle,
  footnote,
  inflatingWordFile,
  paragraph,
  styledParagraph,
  wordFile,
} from '../../tests/e2e/wordFixture.mjs';
import { detectChapters } from './detectChapters';
import { importFailures } from './importFailures';
import { MAX_MANUSCRIPT_BYTES, readManuscript } from './readManuscript';
import { IMAGE_PLACEHOLDER } from './htmlToMarkdown';
import { tidyImportedMarkdown } from './tidyImportedMarkdown';
import { LAYOUT_NOTE, imageNote } from './wordToMarkdown';

// The shared corpus lies beside the checkout.
const corpus = `${import.meta.dirname}/../../../shared/corpus`;
const encode = (text: string) => new TextEncoder().encode(text);
const fileOf = (name: string, bytes: Uint8Array | string) =>
  new File([typeof bytes === 'string' ? encode(bytes) : new Uint8Array(bytes)], name);
const failureOf = (file: File) => readManuscript(file).then(() => 'read', (error: Error) => error.message);

describe('readManuscript refusals', () => {
  it.each([
    ['an oversized file, even of the wrong type', fileOf('big.pdf', new Uint8Array(MAX_MANUSCRIPT_BYTES + 1)), importFailures.tooLarge],
    ['a .markdown file', fileOf('book.markdown', '# A'), importFailures.wrongType],
    ['a name without a dot other than md, txt or docx', fileOf('book', 'A'), importFailures.wrongType],
    ['UTF-16 text', fileOf('book.txt', new Uint8Array([0xff, 0xfe, 0x41, 0x00])), importFailures.notUtf8],
    ['valid UTF-8 holding NUL', fileOf('book.md', 'A\0B'), importFailures.notText],
    ['an empty file', fileOf('book.md', ''), importFailures.noText],
    ['white space only', fileOf('book.txt', ' \n\t\r\n'), importFailures.noText],
    ['a .docx that is no Word file', fileOf('book.docx', 'not a zip'), importFailures.unreadableWord],
  ])('refuses %s', async (_case, file, text) => {
    expect(await failureOf(file)).toBe(text);
  });
});

describe('readManuscript of text files', () => {
  it('reads a Markdown file of exactly the limit', async () => {
    const bytes = new Uint8Array(MAX_MANUSCRIPT_BYTES).fill(0x41);
    const read = await readManuscript(fileOf('big.md', bytes));
    expect(read.markdown.length).toBe(MAX_MANUSCRIPT_BYTES);
    expect(read.bytes.length).toBe(MAX_MANUSCRIPT_BYTES);
  });

  it('drops the byte-order mark, ends lines with LF and keeps the bytes as chosen', async () => {
    const bytes = new Uint8Array([0xef, 0xbb, 0xbf, ...encode('# A\r\nb\rc')]);
    const read = await readManuscript(fileOf('book.md', bytes));
    expect(read).toEqual({ markdown: '# A\nb\nc', warnings: [], bytes });
  });

  it('escapes a text file, in any letter case of its extension, and reads a bare "md" as Markdown', async () => {
    expect((await readManuscript(fileOf('Story.TXT', 'Tom & Jerry.\n    indented'))).markdown).toBe(
      'Tom &amp; Jerry\\.\nindented',
    );
    expect((await readManuscript(fileOf('md', '# Tom & Jerry.'))).markdown).toBe('# Tom & Jerry.');
  });

  it('keeps a text file’s lines of block markers as text, and a Markdown file’s as Markdown', async () => {
    const scenes = 'One.\n\n#\n\nTwo.\n+\n1.\n>';
    expect((await readManuscript(fileOf('Story.txt', scenes))).markdown).toBe('One\\.\n\n\\#\n\nTwo\\.\n\\+\n1\\.\n\\>');
    expect((await readManuscript(fileOf('Story.md', scenes))).markdown).toBe(scenes);
  });
});

describe('readManuscript of Word files', () => {
  const docx = (name: string) => fileOf(name, readFileSync(`${corpus}/docx/${name}`));

  it('converts a Word document, with the layout note last', async () => {
    const read = await readManuscript(docx('simple-list.docx'));
    expect(read.markdown).toMatch(/^- /m);
    expect(read.warnings[read.warnings.length - 1]).toBe(LAYOUT_NOTE);
  });

  it('replaces pictures by placeholders and counts them first among the notes', async () => {
    const read = await readManuscript(docx('tiny-picture.docx'));
    expect(read.markdown).toContain(IMAGE_PLACEHOLDER);
    expect(read.warnings[0]).toBe(imageNote(1));
    expect(imageNote(1)).toBe('1 image is kept in the original Word file; placeholders appear in the imported text.');
    expect(imageNote(2)).toBe('2 images are kept in the original Word file; placeholders appear in the imported text.');
  });

  it('keeps an empty paragraph as a no-break space, so an empty document becomes one empty chapter', async () => {
    const read = await readManuscript(docx('empty.docx'));
    expect(read.markdown).toBe('&nbsp;');
    expect(detectChapters(tidyImportedMarkdown(read.markdown))).toEqual([{ title: 'Imported manuscript', content: '' }]);
  });
});

describe('readManuscript of Word files holding what the converter drops', () => {
  const run = (text: string) => `<w:r><w:t xml:space="preserve">${text}</w:t></w:r>`;
  const body = [
    paragraph('Chapter 1'),
    `<w:p>${run('It was white')}<w:r><w:footnoteReference w:id="1"/></w:r>${run('.')}</w:p>`,
    paragraph('Chapter 2'),
    `<w:p>${run('See ')}<w:fldSimple w:instr="REF harbour">${run('the harbour scene')}</w:fldSimple>${run(' and ')}` +
      `<w:dir w:val="rtl">${run('שלום')}</w:dir>${run(' and ')}<w:bdo w:val="rtl">${run('مرحبا')}</w:bdo>${run(' in ')}` +
      `<w:r><w:ruby><w:rubyPr><w:rubyAlign w:val="center"/></w:rubyPr><w:rt>${run('かんじ')}</w:rt>` +
      `<w:rubyBase>${run('漢字')}</w:rubyBase></w:ruby></w:r>${run('.')}</w:p>`,
    paragraph('Typed: &amp;amp; &amp;copy; &amp;mdash; & more.'),
    paragraph('Chapter 3'),
    `<w:p>${run('End of three (3.3)')}<w:r><w:br w:type="page"/><w:t>Chapter 4</w:t></w:r></w:p>`,
    `<w:p>${run('A column.')}<w:r><w:br w:type="column"/><w:t>Next one.</w:t></w:r></w:p>`,
  ].join('');
  const notes = footnote(1, 'A note on white.');

  it('keeps every word in its chapter: fields, right-to-left runs, ruby, breaks, notes and typed references', async () => {
    const read = await readManuscript(fileOf('Story.docx', wordFile(body, notes)));
    const chapters = detectChapters(tidyImportedMarkdown(read.markdown));
    expect(chapters.map((chapter) => chapter.title)).toEqual(['Chapter 1', 'Chapter 2', 'Chapter 3', 'Chapter 4']);
    expect(chapters.map((chapter) => chapter.content)).toEqual([
      'It was white\\[1\\].\n\n\\[1\\] A note on white.\n',
      'See the harbour scene and שלום and مرحبا in 漢字.\n\nTyped: &amp;amp; &amp;copy; &amp;mdash; & more.\n',
      'End of three (3.3)\n',
      'A column.\n\nNext one.',
    ]);
    expect(read.warnings).toEqual([LAYOUT_NOTE]);
  });

  it('refuses a file whose parts unpack beyond the limit, and stops a read that is aborted', async () => {
    expect(await failureOf(fileOf('Bomb.docx', inflatingWordFile(0.125)))).toBe(importFailures.wordTooLarge);
    const aborted = new AbortController();
    aborted.abort();
    const read = readManuscript(fileOf('Story.docx', wordFile(body, notes)), aborted.signal);
    await expect(read).rejects.toThrow(/abort/i);
  });
});

describe('readManuscript of Word files marking text by style and setting markers as text', () => {
  const run = (text: string, properties = '') => `<w:r><w:rPr>${properties}</w:rPr><w:t xml:space="preserve">${text}</w:t></w:r>`;
  const read = async (body: string, styles = '') => readManuscript(fileOf('Story.docx', wordFile(body, '', styles)));

  it.each([
    ['italic by its style', 'Emphasis', characterStyle('Emphasis', 'Emphasis', '<w:i/><w:iCs/>'), '_Rain_'],
    ['bold by its style', 'StrongEmphasis', characterStyle('StrongEmphasis', 'Strong', '<w:b/>'), '**Rain**'],
    ['both by its style', 'Loud', characterStyle('Loud', 'Loud', '<w:b/><w:i/>'), '**_Rain_**'],
    ['italic by the style it is based on', 'Ship', characterStyle('Base', 'Base', '<w:i/>') + characterStyle('Ship', 'Ship Name', '', 'Base'), '_Rain_'],
    ['italic despite a loop of bases', 'Ship', characterStyle('A', 'A', '', 'Ship') + characterStyle('Ship', 'Ship Name', '<w:i w:val="true"/>', 'A'), '_Rain_'],
  ])('keeps the mark of a run %s, with no note on its style', async (_case, id, styles, markdown) => {
    const manuscript = await read(styledParagraph(id, 'Rain'), styles);
    expect(manuscript.markdown).toBe(markdown);
    expect(manuscript.warnings).toEqual([LAYOUT_NOTE]);
  });

  it('keeps one mark on a run italic both by its style and directly, and notes the styles that set no mark', async () => {
    const styles =
      characterStyle('Emphasis', 'Emphasis', '<w:i/>') +
      characterStyle('Plain', 'Plain', '<w:color w:val="FF0000"/>') +
      characterStyle('Upright', 'Upright', '<w:i w:val="0"/>', 'Emphasis');
    const body = `<w:p>${run('Rain', '<w:rStyle w:val="Emphasis"/><w:i/>')}</w:p>${styledParagraph('Plain', 'Red')}${styledParagraph('Upright', 'Up')}`;
    const manuscript = await read(body, styles);
    expect(manuscript.markdown).toBe('_Rain_\n\nRed\n\nUp');
    expect(manuscript.warnings).toEqual([
      "Unrecognised run style: 'Plain' (Style ID: Plain)",
      "Unrecognised run style: 'Upright' (Style ID: Upright)",
      LAYOUT_NOTE,
    ]);
  });

  it.each([
    ['an ordinal', `${run('the 1')}${run('st', '<w:i/>')}${run(' of May')}`, 'the 1*st* of May'],
    ['the start of a word', `${run('over', '<w:i/>')}${run('board.')}`, '*over*board.'],
    ['a word apart', `${run('a ')}${run('whole', '<w:i/>')}${run(' word')}`, 'a _whole_ word'],
    ['a word with its space inside', `${run('a')}${run(' whole', '<w:i/>')}${run(' word')}`, 'a _whole_ word'],
    ['a word in bold inside', `${run('the 1')}${run('st', '<w:b/><w:i/>')}`, 'the 1***st***'],
  ])('writes italics inside a word so that they read as italics: %s', async (_case, runs, markdown) => {
    expect((await read(`<w:p>${runs}</w:p>`)).markdown).toBe(markdown);
  });

  it('keeps a paragraph that is only a block marker, such as a scene break, as its text', async () => {
    const markers = ['#', '###', '+', '-', '*', '>', '1.', '12)', '# Rain', '+ one', '1. one'];
    const manuscript = await read(markers.map((marker) => paragraph(marker)).join(''));
    expect(manuscript.markdown.split('\n\n')).toEqual([
      '\\#', '\\###', '\\+', '\\-', '\\*', '\\>', '1\\.', '12\\)', '\\# Rain', '\\+ one', '1\\. one',
    ]);
  });
});

describe('readManuscript of manuscripts as a word processor and a converter write them', () => {
  const fixtures = `${import.meta.dirname}/../../tests/e2e/fixtures`;
  const chaptersOf = async (name: string) => {
    const read = await readManuscript(fileOf(name, readFileSync(`${fixtures}/${name}`)));
    return { chapters: detectChapters(tidyImportedMarkdown(read.markdown)), warnings: read.warnings };
  };
  const firstChapter = 'The _Pequod_ sailed on the 1*st* of the month, **at dawn**, and nobody waved.\n\n\\#\n\nAfter the break the harbour was _quiet_ again.\n';

  it.each(['harbour-libreoffice.docx', 'harbour-pandoc.docx'])('keeps the scene breaks and styled italics of %s', async (name) => {
    const { chapters, warnings } = await chaptersOf(name);
    expect(chapters.map((chapter) => chapter.title)).toEqual(['Opening pages', 'Chapter 1', 'Chapter 2', 'Chapter 3']);
    expect(chapters[1].content).toBe(firstChapter);
    expect(chapters[2].content).toMatch(/\n\\#\n\nThen the _real_ storm came\.\n$/);
    expect(chapters[3].content).toBe('It ended on the 2*nd*, in silence.');
    expect(warnings.filter((warning) => warning.startsWith('Unrecognised run style'))).toEqual([]);
  });

  it('splits a word processor’s text export, one paragraph to a line, at its chapter lines', async () => {
    const { chapters } = await chaptersOf('harbour-libreoffice.txt');
    expect(chapters.map((chapter) => chapter.title)).toEqual(['Opening pages', 'Chapter 1', 'Chapter 2', 'Chapter 3']);
    expect(chapters[1].content).toBe('The Pequod sailed on the 1st of the month, at dawn, and nobody waved\\.\n\\#\nAfter the break the harbour was quiet again\\.');
  });

  it('gives each chapter of a converter’s Markdown the links and notes it cites', async () => {
    const { chapters } = await chaptersOf('notes-pandoc.md');
    expect(chapters.map((chapter) => chapter.content)).toEqual([
      'He read [the whale book] twice.[^1] The [harbour] was empty.\n\n[^1]: The ink had run.\n\n' +
        '  [the whale book]: https://example.org/whales\n\n  [harbour]: https://example.org/harbour\n',
      'Again [the whale book], and then the [ship].[^2]\n\n[^2]: A long note.\n\n    With a second paragraph.\n\n' +
        '  [the whale book]: https://example.org/whales\n  [ship]: https://example.org/ship',
    ]);
  });
});
