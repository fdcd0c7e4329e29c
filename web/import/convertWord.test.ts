import { createDocument } from '@mixmark-io/domino';
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { describe, expect, it } from 'vitest';
import { convertWord, type HtmlParser } from './convertWord';
import { unpackWord } from './unpackWord';
import { wordCharacterStyles } from './wordCharacterStyles';

// The page's worker parses the converter's HTML with a parser of its own: over real Word files
// with notes, tables, lists, links and marks it must give the Markdown the page's parser gives.
const corpus = `${import.meta.dirname}/../../../shared/corpus/docx`;
const fixtures = `${import.meta.dirname}/../../tests/e2e/fixtures`;
const wordFiles = [
  ...['footnotes', 'endnotes', 'footnote-hyperlink', 'tables', 'simple-list', 'strikethrough', 'underline', 'comments', 'text-box', 'tiny-picture'].map(
    (name) => `${corpus}/${name}.docx`,
  ),
  `${fixtures}/harbour-libreoffice.docx`,
  `${fixtures}/harbour-pandoc.docx`,
];

const inPage: HtmlParser = (html) => new DOMParser().parseFromString(html, 'text/html').body;
const inWorker: HtmlParser = (html) => createDocument(html).body as unknown as HTMLElement;

describe('convertWord', () => {
  it.each(wordFiles.map((path) => [basename(path), path]))('gives the same Markdown with the worker’s parser: %s', async (_name, path) => {
    const { archive, stylesXml } = await unpackWord(new Uint8Array(readFileSync(path)));
    const request = { archive, styles: wordCharacterStyles(stylesXml) };
    const expected = await convertWord(request, inPage);
    expect(expected.markdown.trim()).not.toBe('');
    expect(await convertWord(request, inWorker)).toEqual(expected);
  });
});
