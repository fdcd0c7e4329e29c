import type { JSONContent } from '@tiptap/core';
import { describe, expect, it } from 'vitest';
import { chapterHtml } from '../chapterLexer';
import { needsSourceMode } from '../needsSourceMode';
import { readChapter } from './chapterReading';
import { renderedShape } from './renderedShape';
import { editorExtensions } from './editorExtensions';
import { testEditor } from '../testing/testEditors';

const fromMarkdown = (markdown: string) =>
  testEditor({ extensions: editorExtensions(), content: markdown, contentType: 'markdown' });
const fromJson = (content: JSONContent) => testEditor({ extensions: editorExtensions(), content });

const paragraph = (...content: JSONContent[]): JSONContent => ({ type: 'paragraph', content });
const text = (value: string): JSONContent => ({ type: 'text', text: value });
const hardBreak: JSONContent = { type: 'hardBreak' };

describe('Markdown round trip', () => {
  // Markdown as an import or an earlier save wrote it: reading, writing and reading again keeps the document.
  it.each([
    '1\\. One',
    '12\\) Twelve',
    '1986\\. The year it began.',
    '\\# Not a heading',
    '\\###### Not a heading either',
    '\\- Not a list',
    '\\+ Not a list',
    '\\* Not a list',
    '\\> Not a quote',
    'A line  \n\\- then a dash',
    'A line  \n2\\. then a number',
    '\\---',
    '&#32;   Indented by four',
    'Tom & Jerry, 3 < 4 > 2',
    'snake\\_case and \\*stars\\* and a \\`tick\\`',
    '- \\- dash in a list',
    '> \\# hash in a quote',
    '**1. inside bold**',
    'Plain\n\n\n\n&nbsp;\n\nAfter two empty paragraphs',
  ])('keeps %j', (markdown) => {
    const first = fromMarkdown(markdown);
    const second = fromMarkdown(first.getMarkdown());
    expect(second.getJSON()).toEqual(first.getJSON());
  });

  it.each([
    'ST. JAGO’S SAILOR. That Spaniard’s mad or drunk.',
    'I. A Fast-Fish belongs to the party fast to it.\n\nII. A Loose-Fish is fair game.',
    'A. Smith came home.',
  ])('reads %j as paragraphs, as the chapter\'s Markdown means, and writes it back unchanged', (markdown) => {
    const editor = fromMarkdown(markdown);
    expect(editor.getJSON().content!.map((block) => block.type)).toEqual(markdown.split('\n\n').map(() => 'paragraph'));
    expect(editor.getMarkdown()).toBe(markdown);
  });

  // Text the writer typed: its Markdown must read back as the same paragraph.
  it.each([
    ['a numbered start', [text('1. One')]],
    ['a parenthesised number', [text('12) Twelve')]],
    ['a hash', [text('# Hash')]],
    ['a lone hash', [text('#')]],
    ['a dash', [text('- dash')]],
    ['a plus', [text('+ plus')]],
    ['a star', [text('* star')]],
    ['a quote mark', [text('> quote')]],
    ['a rule', [text('---')]],
    ['a spaced rule', [text('--- ---')]],
    ['a letter marker', [text('A. Smith came home.')]],
    ['a roman numeral marker', [text('iv) The fourth')]],
    ['two capitals as a marker', [text('OK. Fine.')]],
    ['a table delimiter row after a break', [text('Ship | Captain'), hardBreak, text('--- | ---')]],
    ['a one-column delimiter row after a break', [text('Ship'), hardBreak, text('| ---')]],
    ['four leading spaces', [text('    indented')]],
    ['a leading tab', [text('\tindented')]],
    ['a setext underline after a break', [text('Title'), hardBreak, text('===')]],
    ['a dash rule after a break', [text('Title'), hardBreak, text('--')]],
    ['a number after a break', [text('First'), hardBreak, text('1. second')]],
    ['a fence', [text('```')]],
  ])('keeps a typed paragraph with %s', (_name, content) => {
    const doc: JSONContent = { type: 'doc', content: [paragraph(...content)] };
    const written = fromJson(doc).getMarkdown();
    expect(fromMarkdown(written).getJSON()).toEqual(doc);
  });

  // Formatting the writer puts next to punctuation, where a delimiter cannot open or close.
  const marked = (value: string, ...types: string[]): JSONContent => ({ type: 'text', text: value, marks: types.map((type) => ({ type })) });
  it.each([
    ['italic "(s)" inside a word', [text('friend'), marked('(s)', 'italic'), text('and foes')], 'friend<em>(s)</em>and foes'],
    ['bold quotes before a letter', [marked('“quoted”', 'bold'), text('s')], '<strong>“quoted”</strong>s'],
    ['italic "end." before "ing"', [marked('end.', 'italic'), text('ing')], '<em>end.</em>ing'],
    ['struck "(x)" between letters', [text('a'), marked('(x)', 'strike'), text('b')], 'a<s>(x)</s>b'],
    ['italic inside a word, where "_" cannot', [text('un'), marked('believ', 'italic'), text('able')], 'un*believ*able'],
    ['overlapping bold and italic', [marked('a', 'bold'), marked('b', 'bold', 'italic'), marked('c', 'italic')], '**a*b***_c_'],
    ['bold italic after a quote mark', [text('“'), marked('Yes', 'bold', 'italic'), text('”')], '“***Yes***”'],
  ])('keeps %s', (_name, content, expected) => {
    const doc: JSONContent = { type: 'doc', content: [paragraph(...content)] };
    const written = fromJson(doc).getMarkdown();
    expect(written).toBe(expected);
    expect(needsSourceMode(written)).toBe(false);
    expect(fromMarkdown(written).getJSON()).toEqual(fromJson(doc).getJSON());
  });

  it.each([
    ['a code block holding a fence', { type: 'codeBlock', attrs: { language: null }, content: [text('a\n```\nb')] }, '````\na\n```\nb\n````'],
    ['a code block holding a longer fence', { type: 'codeBlock', attrs: { language: 'js' }, content: [text('`````')] }, '``````js\n`````\n``````'],
    ['a heading with a line break', { type: 'heading', attrs: { level: 3 }, content: [text('One'), hardBreak, text('two')] }, '### One<br>two'],
    ['a paragraph ending in a line break', paragraph(text('end'), hardBreak), 'end<br>'],
    ['two line breaks in a row', paragraph(text('a'), hardBreak, hardBreak, text('b')), 'a<br><br>b'],
    ['a paragraph of one line break', paragraph(hardBreak), '<br>'],
    ['a lone empty bullet item', { type: 'bulletList', content: [{ type: 'listItem', content: [paragraph()] }] }, '- &nbsp;'],
    ['an ordered list from 0', { type: 'orderedList', attrs: { start: 0, type: null }, content: [{ type: 'listItem', content: [paragraph(text('zero'))] }] }, '0. zero'],
    ['a rule in a list item', { type: 'bulletList', content: [{ type: 'listItem', content: [paragraph(text('a')), { type: 'horizontalRule' }] }] }, '- a\n\n  ---'],
    ['a quote opening a list item', { type: 'bulletList', content: [{ type: 'listItem', content: [paragraph(), { type: 'blockquote', content: [paragraph(text('q'))] }] }] }, '- > q'],
    ['a quote of an empty paragraph', { type: 'blockquote', content: [paragraph()] }, '>'],
    ['a quote opening with an empty paragraph', { type: 'blockquote', content: [paragraph(), paragraph(text('q'))] }, '> &nbsp;\n>\n> q'],
    ['a line of spaces in quoted code', { type: 'blockquote', content: [{ type: 'codeBlock', attrs: { language: null }, content: [text('a\n   \nb')] }] }, '> ```\n> a\n>    \n> b\n> ```'],
    ['an empty heading', { type: 'heading', attrs: { level: 2 }, content: [] }, '##'],
    ['a list item of an em space', { type: 'bulletList', content: [{ type: 'listItem', content: [paragraph(text('\u2003'))] }] }, '- &#8195;'],
    ['a line separator', paragraph(text('a\u2028b')), 'a&#8232;b'],
  ])('keeps %s', (_name, block, expected) => {
    const doc: JSONContent = { type: 'doc', content: [block as JSONContent] };
    const written = fromJson(doc).getMarkdown();
    expect(written).toBe(expected);
    expect(needsSourceMode(written)).toBe(false);
    expect(fromMarkdown(written).getJSON()).toEqual(fromJson(doc).getJSON());
  });

  const item = (...content: JSONContent[]): JSONContent => ({ type: 'listItem', content });
  const bullets = (...content: JSONContent[]): JSONContent => ({ type: 'bulletList', content: content.map((p) => item(p)) });
  const link = (value: string, href: string, title: string | null = null): JSONContent =>
    ({ type: 'text', text: value, marks: [{ type: 'link', attrs: { href, title } }] });
  it.each([
    ['two lists with an empty paragraph between', [bullets(paragraph(text('a'))), paragraph(), bullets(paragraph(text('b')))], '- a\n\n&nbsp;\n\n- b'],
    ['two empty paragraphs after a list', [bullets(paragraph(text('a'))), paragraph(), paragraph(), paragraph(text('x'))], '- a\n\n&nbsp;\n\n&nbsp;\n\nx'],
    ['an empty paragraph ending a list item', [{ type: 'bulletList', content: [item(paragraph(text('a')), paragraph())] }, paragraph(text('x'))], '- a\n\n  &nbsp;\n\nx'],
    ['an empty paragraph inside a list item', [{ type: 'bulletList', content: [item(paragraph(text('a')), paragraph(), paragraph(text('b')))] }], '- a\n\n  &nbsp;\n\n  b'],
    ['a nested list whose first line is a table delimiter', [{ type: 'bulletList', content: [item(paragraph(text('a')), bullets(paragraph(text('|'))))] }], '- a\n\n  - |'],
    ['a link whose text is a link', [paragraph(link('[a](b)', 'x'))], '[&#91;a&#93;(b)](x)'],
    ['a link whose text is an empty link', [paragraph(link('[]()', 'url'))], '[&#91;&#93;()](url)'],
    ['a link without an address before another link', [paragraph(link('x', ''), link('y', 'z'))], '[x]()[y](z)'],
    ['a link with a title and no address', [paragraph(link('x', '', 't'), link('y', 'z'))], '[x](<> "t")[y](z)'],
    ['an ordered list running past nine digits', [{ type: 'orderedList', attrs: { start: 999_999_999, type: null }, content: [item(paragraph(text('a'))), item(paragraph(text('b')))] }], '999999999. a\n999999999. b'],
  ])('keeps %s', (_name, content, expected) => {
    const doc: JSONContent = { type: 'doc', content: content as JSONContent[] };
    const written = fromJson(doc).getMarkdown();
    expect(written).toBe(expected);
    expect(needsSourceMode(written)).toBe(false);
    expect(fromMarkdown(written).getJSON()).toEqual(fromJson(doc).getJSON());
  });

  it.each([
    ['an address with spaces', '[a](<b c>)'],
    ['an escaped parenthesis in an address', '[a](b\\))', '[a](<b)>)'],
    ['a title with escaped quotes', '[a](b "t \\"q\\"")'],
    ['two bullet lists in a row', '- a\n* b', '- a\n\n* b'],
    ['three bullet lists in a row', '- a\n* b\n+ c', '- a\n\n* b\n\n- c'],
    ['two ordered lists in a row', '1. a\n1) b', '1. a\n\n1) b'],
    ['a heading opening a list item', '- # h'],
    ['a lone quote marker between paragraphs', 'Text\n\n>\n\nMore'],
    ['a quote marker as a bullet item', '- >'],
    ['a quote marker as a numbered item', '1. >'],
    ['a quote marker under an item\'s paragraph', '- a\n\n  >'],
    ['a quote in a quote with nothing in it', '> >'],
    ['an empty heading', '#'],
    ['an empty heading in a quote', '> #'],
    ['an empty heading as a list item', '1. ##'],
    ['typed addresses that are no links', 'http\\://a.b, www\\.c.d and e\\@f.g'],
  ])('keeps %s', (_name, markdown, rewritten = markdown) => {
    const first = fromMarkdown(markdown);
    expect(first.getMarkdown()).toBe(rewritten);
    expect(fromMarkdown(first.getMarkdown()).getJSON()).toEqual(first.getJSON());
  });

  // Markdown from other tools and peers, as the chapter opens: read as every reader shows it,
  // written so that it still shows so, or left to the source editor.
  it.each([
    ['emphasis nested in its own kind', '*_x_*, **__y__** and ~~a ~b~ c~~', '*x*, **y** and ~~a b c~~'],
    ['an underlined heading of two lines', 'Foo\nBar\n---', 'Foo\nBar\n---'],
    ['an underlined heading of lines that read as syntax', '1\\. a\n\\# b\n\\- c\n===', '1\\. a\n\\# b\n\\- c\n==='],
    ['a bare address with escaped underscores', 'See https://example.org/path\\_with\\_underscores.', 'See <https://example.org/path_with_underscores>.'],
    ['angle-bracket addresses', '<http://foo.bar.baz>, <MAILTO:FOO@BAR.BAZ>, <foo@bar.example.com>', '<http://foo.bar.baz>, <MAILTO:FOO@BAR.BAZ>, <foo@bar.example.com>'],
    ['an address holding a backslash', '<http://example.com/\\[\\>', '[http\\://example.com/\\\\&#91;\\\\](http://example.com/\\\\[\\\\)'],
    ['blank lines inside a list item', '- foo\n\n\n\n  bar\n- baz', '- foo\n\n  bar\n- baz'],
    ['blank lines inside a quote', '> a\n>\n>\n>\n> b', '> a\n>\n> b'],
    ['an empty first item', '- foo\n-\n- bar', '- foo\n- &nbsp;\n- bar'],
    ['a link inside a link', '[foo [bar](/uri)](/uri)', null],
    ['a list loosened by several blank lines', '- a\n- b\n\n\n- c', null],
  ])('opens %s as it shows', (_name, markdown, rewritten) => {
    expect(needsSourceMode(markdown)).toBe(rewritten === null);
    if (rewritten === null) return;
    const read = readChapter(markdown);
    const written = fromJson(read).getMarkdown();
    expect(written).toBe(rewritten);
    expect(readChapter(written)).toEqual(read);
    expect(renderedShape(chapterHtml(written))).toBe(renderedShape(chapterHtml(markdown)));
  });

  // A fence indented under its paragraph, quote or list item is still a code block.
  it.each([
    ['indented under a paragraph', 'Dear reader,\n\n  ```\nthe letter\n  ```\n\nYours.', 'Dear reader,\n\n```\nthe letter\n```\n\nYours.'],
    ['alone in the chapter', '  ```js\n  let a;\n  ```', '```js\nlet a;\n```'],
    ['indented in a quote', '>  ```\n>  code\n>  ```', '> ```\n> code\n> ```'],
    ['one column deeper than its list item', '- item\n\n   ```\n   code\n   ```', '- item\n\n  ```\n  code\n  ```'],
  ])('keeps a fence %s', (_name, markdown, rewritten) => {
    const first = fromMarkdown(markdown);
    expect(first.state.doc.textContent).toContain('e');
    expect(first.getMarkdown()).toBe(rewritten);
    expect(fromMarkdown(rewritten).getJSON()).toEqual(first.getJSON());
    expect(needsSourceMode(markdown)).toBe(false);
  });

  it('starts an ordered list from a typed number of at most nine digits', () => {
    const editor = fromMarkdown('');
    const type = (value: string) => {
      const { from, to } = editor.state.selection;
      const { view } = editor;
      if (!view.someProp('handleTextInput', (handle) => handle(view, from, to, value, () => view.state.tr))) {
        view.dispatch(view.state.tr.insertText(value));
      }
    };
    for (const character of '1234567890. ') type(character);
    expect(editor.getJSON().content![0].type).toBe('paragraph');
    editor.commands.setContent('');
    for (const character of '123456789. ') type(character);
    expect(editor.getJSON().content![0]).toMatchObject({ type: 'orderedList', attrs: { start: 123456789 } });
  });

  // References from other tools' Markdown show as their characters and are written as them.
  it('reads named character references as their characters', () => {
    const editor = fromMarkdown('It&rsquo;s &mdash; &hellip;&nbsp;&copy; &apos;&eacute;&apos; &amp;rsquo; &notit; &#x41;&#59;&semi;');
    expect(editor.state.doc.textContent).toBe('It’s — …\u00A0© \'é\' &rsquo; &notit; A;;');
    const written = editor.getMarkdown();
    expect(written).toBe('It’s — …&nbsp;© \'é\' &amp;rsquo; &amp;notit; A;;');
    expect(fromMarkdown(written).state.doc.textContent).toBe(editor.state.doc.textContent);
  });

  it.each(['Chapter #', 'Chapter ##', '#', 'C# and F#', '\u00A0', ' a\u2003', '\uFEFFa', '\u3000'])('keeps a typed heading %j', (title) => {
    const doc: JSONContent = { type: 'doc', content: [{ type: 'heading', attrs: { level: 2 }, content: [text(title)] }] };
    const written = fromJson(doc).getMarkdown();
    expect(fromMarkdown(written).getJSON()).toEqual(doc);
  });
});
