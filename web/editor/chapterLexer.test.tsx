import { render } from '@testing-library/react';
import { Lexer, type MarkedExtension } from 'marked';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { ChapterEditor } from './ChapterEditor';
import { ChapterLexer, chapterMarked, lexChapter } from './chapterLexer';
import { chapterMarkedOptions } from './markdownOptions';
import { editorExtensions } from './rich/editorExtensions';
import { stubLayout } from './testing/layoutStubs';
import { testEditor } from './testing/testEditors';

const fromMarkdown = (markdown: string) =>
  testEditor({ extensions: editorExtensions(), content: markdown, contentType: 'markdown' }).getJSON();

function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const child of Object.values(value)) deepFreeze(child);
  }
  return value;
}

beforeAll(stubLayout);
afterEach(() => vi.restoreAllMocks());

describe('lexChapter', () => {
  it.each([
    ['prose with marks, links and breaks', 'It was *late*, **very** late.  \nSee [there](https://example.com).\nNext line.'],
    ['blocks and lists', '# One\n\n- a\n  - b\n\n3. c\n4. d\n\n> quoted\n> more\n\n---\n\n~~gone~~\n\n```js\nlet a = 1;\n```'],
    ['paragraphs that look like lists', 'ST. JAGO’S SAILOR. That Spaniard’s mad.\n\nI. A Fast-Fish.\n\n1\\. One'],
    ['empty paragraphs and references', 'Plain\n\n\n\n&nbsp;\n\nIt&rsquo;s &mdash; Tom & Jerry, 3 < 4'],
    ['the rich editor\'s own tags', 'friend<em>(s)</em>and <strong>“so”</strong>s, <s>(x)</s>y<br>z\n\n<br>'],
    ['inline HTML', 'Some <span>inline</span> markup.'],
    ['a task list', '- [ ] to do\n- [x] done'],
    ['a tab in a list item', '- a\n  `b\tc`'],
    ['a reference link', '[a][r] and [b][r]\n\n[r]: https://example.com "T"'],
  ])('hands its tokens of %s to the rich editor, which reads the same document from them', (_name, markdown) => {
    const lex = vi.spyOn(Lexer.prototype, 'lex');
    // Frozen, so any change the editor's reading made to the shared tokens would throw.
    deepFreeze(lexChapter(markdown));
    const fromKept = fromMarkdown(markdown);
    expect(lex).toHaveBeenCalledTimes(1);
    expect(fromKept).toEqual(fromMarkdown(markdown));
    expect(lex).toHaveBeenCalledTimes(2);
  });

  it.each<[string, MarkedExtension]>([
    ['without line breaks', { breaks: false }],
    ['pedantic', { pedantic: true }],
    ['with a tokenizer extension', { extensions: [{ name: 'x', level: 'inline', start: () => -1, tokenizer: () => undefined }] }],
    ['with a tokenizer of its own', { tokenizer: { br: () => undefined } }],
  ])('keeps its tokens from a lexer reading %s, and from another text', (_name, options) => {
    const markdown = 'a\nb *c*';
    const kept = lexChapter(markdown);
    const other = chapterMarked({ ...chapterMarkedOptions, ...options });
    expect(new other.Lexer(other.defaults).lex(markdown)).not.toBe(kept);
    expect(new ChapterLexer({ ...chapterMarkedOptions }).lex('a\nb')).not.toBe(kept);
    expect(new ChapterLexer({ ...chapterMarkedOptions }).lex(markdown)).toBe(kept);
    expect(new ChapterLexer({ ...chapterMarkedOptions }).lex(markdown)).not.toBe(kept);
  });

  it('leaves the lexer that takes its tokens reading reference links as its own lexing would', () => {
    const markdown = '[a][r]\n\n[r]: https://example.com';
    lexChapter(markdown);
    const reader = new ChapterLexer({ ...chapterMarkedOptions });
    reader.lex(markdown);
    const own = new ChapterLexer({ ...chapterMarkedOptions });
    own.lex(markdown);
    expect(reader.inlineTokens('[b][r]')).toEqual(own.inlineTokens('[b][r]'));
    expect(reader.inlineTokens('[b][r]')[0].type).toBe('link');
  });
});

describe('opening a chapter', () => {
  it.each([
    ['the rich editor', 'It was *late*.\n\n1. one\n2. two', true],
    ['the source editor', 'Some <span>inline</span> markup.', false],
  ])('reads its Markdown once in %s', (_name, markdown, rich) => {
    const lex = vi.spyOn(Lexer.prototype, 'lex');
    const { container } = render(<ChapterEditor chapterId="book:chapter" initialContent={markdown} />);
    expect(lex).toHaveBeenCalledTimes(1);
    expect(container.querySelector('.ProseMirror') !== null).toBe(rich);
  });
});
