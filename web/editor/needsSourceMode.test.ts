import { readFileSync } from 'node:fs';
import { Lexer } from 'marked';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { detectChapters } from '../import/detectChapters';
import { escapeMarkdown } from '../import/escapeMarkdown';
import { tidyImportedMarkdown } from '../import/tidyImportedMarkdown';
import { needsSourceMode } from './needsSourceMode';

// The shared corpus lies beside the checkout.
const corpus = `${import.meta.dirname}/../../../shared/corpus/`;

afterEach(() => vi.restoreAllMocks());

describe('needsSourceMode', () => {
  it.each([
    ['an empty chapter', ''],
    ['prose with emphasis, a link and a break', 'It was *late*, **very** late.  \nSee [there](https://example.com).'],
    ['headings, lists, quotes, rules and strike', '# One\n\n- a\n- b\n\n1. c\n\n> quoted\n\n---\n\n~~gone~~'],
    ['escaped line starts', '1\\. One\n\n\\# Hash\n\n\\- dash'],
    ['a fence with a one-word language', '```js\nlet a = 1;\n```'],
    ['an indented code block', 'Text\n\n    code here'],
    ['inline code', 'Use `x < y` here.'],
    ['the inline tags the rich editor writes for its marks', 'friend<em>(s)</em>and <strong>“so”</strong>s, <s>(x)</s>y'],
    ['those tags nested and holding Markdown', '<strong>a <em>**b**</em></strong>c'],
    ['line breaks the rich editor writes as tags', '<br>\n\n# Title<br>more\n\nend<br>'],
    ['named character references', 'It&rsquo;s &mdash; &copy; &eacute;'],
    ['a tab outside lists', 'a\tb\n\n> `c\td`'],
    ['fences indented under a paragraph, in a quote and in an item', 'a\n\n  ```\n  x\n  ```\n\n>  ```\n>  y\n>  ```\n\n- i\n\n   ```\n   z\n   ```'],
    ['a list item of two paragraphs, as the rich editor writes it', '- a\n\n  b\n- c'],
    ['a setext heading over two lines', 'Title\nmore\n==='],
    ['an empty paragraph written as a no-break space', 'a\n\n&nbsp;\n\nb'],
  ])('keeps %s in the rich editor', (_name, markdown) => {
    expect(needsSourceMode(markdown)).toBe(false);
  });

  it.each([
    ['a table', '| a | b |\n|---|---|\n| 1 | 2 |'],
    ['an HTML block', '<div>\nblock\n</div>'],
    ['inline HTML', 'Some <span>inline</span> markup.'],
    ['an emphasis tag that is never closed', 'Some <em>open text.'],
    ['an emphasis tag closed in another span', '<em>a **b</em> c**'],
    ['an emphasis tag with attributes', '<em class="x">a</em>'],
    ['an image', 'Look: ![alt](pic.png)'],
    ['a link reference definition', 'Text\n\n[ref]: https://example.com'],
    ['a task-list item', '- [ ] to do'],
    ['a task-list item in a nested list', '- outer\n  - [x] done'],
    ['a fence whose info string has two words', '```js title\nlet a = 1;\n```'],
    ['a tab inside a list item', '- a\n  `b\tc`'],
    // The rich editor's reading would show less or other than the Markdown renders.
    ['a loose list, which would be written tight', '- a\n\n- b'],
    ['a link inside a link', '[a [b](c)](d)'],
    ['a link with no text', 'See [](https://example.com).'],
    ['a link whose text holds escaped brackets', '[\\[a\\](b)](x)'],
    ['a line feed reference, which shows as a space', 'a&#10;b'],
  ])('sends %s to the source editor', (_name, markdown) => {
    expect(needsSourceMode(markdown)).toBe(true);
  });

  // Each lies beyond what marked and the rich editor's reading follow: their stacks overflow, or
  // their time grows with the square of the text's length.
  it.each([
    ['8,000 nested quotes', `${'>'.repeat(8000)} deep`],
    ['8,000 nested quotes written with spaces', `${'> '.repeat(8000)}deep`],
    ['4,000 nested list items on one line', `${'- '.repeat(4000)}deep`],
    ['100 nested list items on one line', `${'- '.repeat(100)}deep`],
    ['3,000 nested ordered items on one line', `${'1. '.repeat(3000)}deep`],
    ['a list nested 300 deep by indentation', Array.from({ length: 300 }, (_, level) => `${'  '.repeat(level)}- item`).join('\n')],
    ['quotes and lists nested in turn', `${'> - '.repeat(2000)}deep`],
    ['20,000 emphasis marks never closed', '*a '.repeat(20000)],
    ['20,000 strong marks never closed', '__a '.repeat(20000)],
    ['20,000 link texts never closed', '[a '.repeat(20000)],
    ['emphasis nested 5,000 deep', `${'*_'.repeat(5000)}x${'_*'.repeat(5000)}`],
    ['a word of 20,000 underscores between letters', 'a_'.repeat(20000)],
    ['a word of 20,000 exclamation marks between letters', 'a!'.repeat(20000)],
    ['link texts nested 5,000 deep', `${'['.repeat(5000)}x${']'.repeat(5000)}`],
  ])('sends %s to the source editor without reading it', (_name, markdown) => {
    const lex = vi.spyOn(Lexer.prototype, 'lex');
    expect(needsSourceMode(markdown)).toBe(true);
    expect(lex).not.toHaveBeenCalled();
  });

  it('sends a chapter whose reading fails to the source editor', () => {
    vi.spyOn(Lexer.prototype, 'lex').mockImplementation(() => {
      throw new RangeError('Maximum call stack size exceeded.');
    });
    expect(needsSourceMode('Plain prose that would read well.')).toBe(true);
  });

  it.each([
    ['quotes nested 500 deep', `${'>'.repeat(500)} deep`],
    ['quotes nested 500 deep written with spaces', `${'> '.repeat(500)}deep`],
    ['list items nested 50 deep on one line', `${'- '.repeat(50)}deep`],
    ['a blank line of 2,000 spaces', `a\n${' '.repeat(2000)}\nb`],
    ['list items nested 20 deep by indentation', Array.from({ length: 20 }, (_, level) => `${'  '.repeat(level)}- item`).join('\n')],
    ['a paragraph of 500 emphasised words', '*a* '.repeat(500)],
    ['a paragraph of 500 strong words', '**a** '.repeat(500)],
    ['a paragraph of 500 links', '[a](b) '.repeat(500)],
    ['500 words joined by underscores', 'snake_case '.repeat(500)],
    ['500 escaped asterisks', '\\*a '.repeat(500)],
    ['500 lone asterisks between spaces', 'a * b '.repeat(500)],
    ['500 short paragraphs that each leave one emphasis open', '*a\n\n'.repeat(500)],
  ])('keeps %s in the rich editor', (_name, markdown) => {
    expect(needsSourceMode(markdown)).toBe(false);
  });

  it('keeps every chapter of the corpus novel, and the novel as one chapter, in the rich editor', () => {
    for (const name of ['moby-dick.md', 'moby-dick.txt']) {
      const text = readFileSync(`${corpus}${name}`, 'utf8');
      const markdown = tidyImportedMarkdown(name.endsWith('.txt') ? escapeMarkdown(text) : text);
      const refused = detectChapters(markdown).filter((chapter) => needsSourceMode(chapter.content)).map((chapter) => chapter.title);
      expect(refused, name).toEqual([]);
      expect(needsSourceMode(markdown), name).toBe(false);
    }
  }, 60000);
});
