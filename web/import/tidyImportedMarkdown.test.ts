import { describe, expect, it } from 'vitest';
import { escapeMarkdown } from './escapeMarkdown';
import { tidyImportedMarkdown } from './tidyImportedMarkdown';
import { titleFromFileName } from './titleFromFileName';

describe('tidyImportedMarkdown', () => {
  it.each([
    ['folds blank and no-break-space runs, drops leading and trailing blanks', '\n\nA\n\n\n&nbsp;\n\nB\n\n', 'A\n\nB'],
    ['keeps entity lines that hold text, unchanged', 'A&nbsp;b\n&#160;\nC', 'A&nbsp;b\n\nC'],
    ['counts the capitalised hexadecimal entity as blank', 'A\n&#X00A0;\nB', 'A\n\nB'],
    ['counts white-space-only lines as blank', 'A\n \t\u00a0\nB', 'A\n\nB'],
    ['keeps a four-backtick fence whole, a shorter run not closing it', '````\n```\n\n\nx\n````\n\n\nB', '````\n```\n\n\nx\n````\n\nB'],
    ['does not close a backtick fence with tildes', '```\n~~~\n\n\n```', '```\n~~~\n\n\n```'],
    ['keeps blank lines inside an indented block', 'A\n\n    code\n\n\n    more\n\n\nB', 'A\n\n    code\n\n\n    more\n\n\nB'],
    ['keeps an entity line inside a fence', '```\n&nbsp;\n```', '```\n&nbsp;\n```'],
    ['leaves an all-blank text empty', '&nbsp;\n\n&nbsp;\n', ''],
  ])('%s', (_case, input, expected) => {
    expect(tidyImportedMarkdown(input)).toBe(expected);
  });
});

describe('escapeMarkdown', () => {
  it('escapes the Markdown punctuation and ampersands, nothing else', () => {
    expect(escapeMarkdown('Tom & Jerry. <b=1')).toBe('Tom &amp; Jerry\\. <b=1');
    expect(escapeMarkdown('\\`*_{}[]()#+.!>|~-')).toBe('\\\\\\`\\*\\_\\{\\}\\[\\]\\(\\)\\#\\+\\.\\!\\>\\|\\~\\-');
    // An indented paragraph or chapter line reads as its words, never as code.
    expect(escapeMarkdown('    indented 1.\n\tChapter 3\n \t CHAPTER III.')).toBe('indented 1\\.\nChapter 3\nCHAPTER III\\.');
  });
});

describe('titleFromFileName', () => {
  it.each([
    ['Story.TXT', 'Story'],
    ['Story.docx', 'Story'],
    ['My.Book.md', 'My.Book'],
    ['.md', 'Imported manuscript'],
    ['notes.markdown', 'notes.markdown'],
    ['md', 'md'],
  ])('%s gives %s', (name, title) => {
    expect(titleFromFileName(name)).toBe(title);
  });
});
