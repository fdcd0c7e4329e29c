import { describe, expect, it } from 'vitest';
import { fitsLayoutLimits, parseLayoutAnswer, previewStale, type LayoutPreview } from './layoutAnswer';

const words = (n: number) => Array.from({ length: n }, () => 'w').join(' ');
const answer = (layout: unknown, explanation: unknown = 'Shorter paragraphs.') => JSON.stringify({ layout, explanation });
const passage = 'Call me Ishmael. Some years ago, never mind how long.';

describe('layout limits', () => {
  it.each([
    ['8,000 units and 600 words', `${words(600)}${' '.repeat(8000 - 1199)}`, true],
    ['8,001 units', 'w'.repeat(8001), false],
    ['601 words', words(601), false],
    ['only white space', ' \n\u00a0\u2003', false],
    ['white space around 600 words', `\n\n${words(600)}\n`, true],
  ])('%s: %s', (_name, text, fits) => {
    expect(fitsLayoutLimits(text)).toBe(fits);
  });
});

describe('layout answers', () => {
  it.each([
    ['not JSON', 'Here is a layout'],
    ['a JSON array', JSON.stringify([passage, ''])],
    ['null', 'null'],
    ['no explanation', JSON.stringify({ layout: passage })],
    ['a layout that is not a string', answer(1)],
    ['a layout of 12,001 units', answer(`${passage}${' '.repeat(12_001 - passage.length)}`)],
    ['an explanation of 501 units', answer(passage, 'e'.repeat(501))],
    ['a changed word', answer(passage.replace('Ishmael', 'Ahab'))],
    ['an added word', answer(`${passage} Truly.`)],
    ['a dropped word', answer(passage.replace('never ', ''))],
    ['reordered words', answer(passage.replace('Call me', 'me Call'))],
    ['a moved punctuation mark', answer(passage.replace('Ishmael. Some', 'Ishmael .Some'))],
  ])('refuses %s', (_name, text) => {
    expect(parseLayoutAnswer(text, passage)).toBeNull();
  });

  it('accepts moved line breaks and spaces, at the limits', () => {
    const layout = 'Call me Ishmael.\n\nSome years ago,   never mind how long.'.padEnd(12_000);
    expect(parseLayoutAnswer(answer(layout, 'e'.repeat(500)), passage)).toEqual({
      original: passage,
      layout: 'Call me Ishmael.\n\nSome years ago,   never mind how long.',
      explanation: 'e'.repeat(500),
    });
  });

  it("keeps the passage's surrounding white space around the trimmed layout and turns carriage returns into line feeds", () => {
    const spaced = `  ${passage}\n`;
    const preview = parseLayoutAnswer(answer('\r\nCall me Ishmael.\r\n\r\rSome years ago, never mind how long. \n'), spaced);
    expect(preview?.layout).toBe('  Call me Ishmael.\n\n\nSome years ago, never mind how long.\n');
    expect(preview?.original).toBe(spaced);
  });
});

describe('stale previews', () => {
  const selection = { from: 4, to: 20, text: passage };
  const preview: LayoutPreview = { original: passage, layout: passage, explanation: '', selection };
  it.each([
    ['the same selection', selection, false],
    ['no selection any more', null, true],
    ['moved positions, same text', { ...selection, from: 5, to: 21 }, true],
    ['edited text', { ...selection, text: `${passage}!` }, true],
  ])('%s: stale %s', (_name, current, stale) => {
    expect(previewStale(preview, current)).toBe(stale);
  });
});
