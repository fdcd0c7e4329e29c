import { describe, expect, it } from 'vitest';
import { detectChapters } from './detectChapters';
import { IMAGE_PLACEHOLDER, markdownConverter } from './htmlToMarkdown';
import { loadConverters } from './loadConverters';
import { tidyImportedMarkdown } from './tidyImportedMarkdown';

const convert = async (html: string) => {
  const { TurndownService, gfm } = await loadConverters();
  return markdownConverter(TurndownService, gfm).turndown(html);
};

describe('markdownConverter', () => {
  it.each([
    ['empty paragraphs as no-break spaces', '<p>A</p><p></p><p></p><p>B</p>', 'A\n\n&nbsp;\n\n&nbsp;\n\nB'],
    ['images as placeholders, whatever their attributes', '<p>A<img src="" alt="x"></p><p><img></p>', `A${IMAGE_PLACEHOLDER}\n\n${IMAGE_PLACEHOLDER}`],
    ['headings, emphasis, dash bullets and GFM strikethrough', '<h2>Rain</h2><p><em>a</em> <strong>b</strong> <s>c</s></p><ul><li>d</li></ul>', '## Rain\n\n_a_ **b** ~~c~~\n\n-   d'],
    ['a header-less table as a GFM table', '<table><tr><td>a</td><td>b</td></tr></table>', '|     |     |\n| --- | --- |\n| a   | b   |'],
  ])('converts %s', async (_case, html, markdown) => {
    expect(await convert(html)).toBe(markdown);
  });

  it('keeps a blank block of the kinds that separate text as a break, and drops any other blank element', async () => {
    const between = (tag: string) => convert(`<span>A</span><${tag}></${tag}><span>B</span>`);
    for (const tag of ['div', 'blockquote', 'table', 'ul', 'ol', 'li']) expect(await between(tag), tag).toBe('A\n\nB');
    for (const tag of ['h2', 'section', 'pre', 'span']) expect(await between(tag), tag).toBe('AB');
  });

  it('gives Word headings whose titles come out plain, ampersands and quotes as written', async () => {
    const markdown = await convert('<h1>Tom &amp; Jerry</h1><p>a</p><h1>&lt;Rain&gt; &quot;falls&quot;</h1><p>b</p>');
    expect(detectChapters(tidyImportedMarkdown(markdown)).map((chapter) => chapter.title)).toEqual([
      'Chapter 1 — Tom & Jerry',
      'Chapter 2 — <Rain> "falls"',
    ]);
  });

  it('leaves a document of empty paragraphs empty once tidied', async () => {
    expect(tidyImportedMarkdown(await convert('<p></p><p></p>'))).toBe('');
  });
});
