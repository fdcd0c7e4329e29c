import { createDocument } from '@mixmark-io/domino';
import { readFileSync } from 'node:fs';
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
    (name) => [`${name}.docx`, corpus] as const,
  ),
  ['harbour-libreoffice.docx', fixtures] as const,
  ['harbour-pandoc.docx', fixtures] as const,
];

const inPage: HtmlParser = (html) => new DOMParser().parseFromString(html, 'text/html').body;
const inWorker: HtmlParser = (html) => createDocument(html).body as unknown as HTMLElement;

describe('convertWord', () => {
  it.each(wordFiles)('gives the same Markdown with the worker’s parser: %s', async (name, folder) => {
    const { archive, stylesXml } = await unpackWord(new Uint8Array(readFileSync(`${folder}/${name}`)));
    const request = { archive, styles: wordCharacterStyles(stylesXml) };
    const expected = await convertWord(request, inPage);
    expect(expected.markdown.trim()).not.toBe('');
    expect(await convertWord(request, inWorker)).toEqual(expected);
  });
});
