import { describe, expect, it } from 'vitest';
import type { Book } from '../workspace/book';
import { book, chapter } from '../workspace/testBooks';
import { askPayload, chapterPayload, generalPayload, layoutPayload, type CoachPayload } from './coachPayload';
import { cutIntoPieces, keywordsOf, selectExcerpts, withExcerpts } from './coachExcerpts';

const library = (contents: string[], active = 0): Book => {
  const chapters = contents.map((content, i) => chapter(`c${i}`, content, `Chapter ${i + 1} — Part ${i + 1}`));
  return book('b', { chapters, activeId: chapters[active]?.id ?? 'gone' });
};
const ask = (question: string, passage: string): CoachPayload =>
  askPayload(question, { from: 0, to: passage.length, text: passage }, { characters: [], plot: '' }, []);

describe('keywords', () => {
  it.each([
    ['Analyse this chapter', ['analyse', 'chapter']],
    ["Don't stop-WORDS, 42 ab 123", ['don', 'stop', 'words', '123']],
    ['Café NAÏVE naïve', ['café', 'naïve']],
    ['𐐀𐐁 x𐐀 𐐀', ['𐐨𐐩', 'x𐐨']],
    ['which there through', []],
  ])('%j gives %j', (text, keywords) => {
    expect([...keywordsOf(text)]).toEqual(keywords);
  });
});

describe('cutting a chapter', () => {
  it('cuts one long paragraph at 1,100 code points', () => {
    expect(cutIntoPieces('x'.repeat(3000)).map((piece) => piece.length)).toEqual([1100, 1100, 800]);
  });

  it('counts code points, not UTF-16 units, when cutting', () => {
    const pieces = cutIntoPieces('😀'.repeat(1200));
    expect(pieces.map((piece) => [...piece].length)).toEqual([1100, 100]);
  });

  it('ends pieces before a paragraph break where it can', () => {
    const paragraph = (n: number) => String(n).repeat(500);
    const pieces = cutIntoPieces([1, 2, 3, 4, 5].map(paragraph).join('\n \t\r\n'));
    expect(pieces).toEqual([`${paragraph(1)}\n \t\r\n${paragraph(2)}`, `${paragraph(3)}\n \t\r\n${paragraph(4)}`, paragraph(5)]);
  });

  it('drops blank pieces and trims the rest', () => {
    expect(cutIntoPieces('  \n\n  ')).toEqual([]);
    expect(cutIntoPieces('\n short \n')).toEqual(['short']);
  });
});

describe('choosing excerpts', () => {
  it('chooses nothing when the active chapter is missing', () => {
    const payload = ask('whale', 'whale');
    expect(withExcerpts(library(['whale'], 5), payload)).toBe(payload);
  });

  it('labels excerpts with the chapter title and returns them in document order', () => {
    const excerpts = selectExcerpts(library(['the sea', 'the whale', 'the ship']), ask('whale', 'ship'));
    expect(excerpts).toEqual([
      { chapter: 'Chapter 1 — Part 1', text: 'the sea' },
      { chapter: 'Chapter 2 — Part 2', text: 'the whale' },
      { chapter: 'Chapter 3 — Part 3', text: 'the ship' },
    ]);
  });

  // "Chapter 1 — " is 12 units, so a subtitle of 187 puts an astral character across units 200 and 201.
  it.each([
    ['plain text', 'x'.repeat(300), 200],
    ['an astral character across unit 200', `${'x'.repeat(187)}😀 more`, 199],
    ['an astral character ending at unit 200', `${'x'.repeat(186)}😀 more`, 200],
    ['a short title', 'Ahab', 16],
  ])('cuts a long label at 200 units without splitting a character: %s', (_name, subtitle, units) => {
    const title = `Chapter 1 — ${subtitle}`;
    const [excerpt] = selectExcerpts(book('b', { chapters: [chapter('c0', 'sea', title)], activeId: 'c0' }), ask('q', ''));
    expect(excerpt.chapter).toBe(title.slice(0, units));
  });

  it('a chapter review leaves out the chapter under review; an ask question only the pieces inside the passage', () => {
    const first = `Ahab spoke. ${'a'.repeat(600)}`;
    const second = `Starbuck answered. ${'b'.repeat(600)}`;
    const content = `${first}\n\n${second}`;
    const single = library([content]);
    expect(withExcerpts(single, chapterPayload(content, single.notes)).manuscriptExcerpts).toBeUndefined();
    expect(selectExcerpts(single, ask('who', `x ${first} y`))).toEqual([{ chapter: 'Chapter 1 — Part 1', text: second }]);
    expect(selectExcerpts(single, ask('who', `${'a'.repeat(600)}\n\nStarbuck`))).toHaveLength(2);
  });

  it('leaves general and layout payloads alone and appends the list last', () => {
    const three = library(['a', 'b', 'c']);
    const general = generalPayload('q', []);
    const layout = layoutPayload({ from: 0, to: 1, text: 'x' });
    expect(withExcerpts(three, general)).toBe(general);
    expect(withExcerpts(three, layout)).toBe(layout);
    expect(Object.keys(withExcerpts(three, ask('q', 'x'))).at(-1)).toBe('manuscriptExcerpts');
  });

  // Thirty small pieces in two chapters around the current one: the limit of 28 shows the ranking.
  // Paragraphs of 600 code points: two never fit one piece, so each is its own candidate.
  const pieces = (word: string) => Array.from({ length: 15 }, (_, i) => `${word} ${i} ${'z'.repeat(600)}`).join('\n\n');
  const chosenTexts = (contents: string[], active: number, question: string) =>
    selectExcerpts(library(contents, active), ask(question, '')).map((excerpt) => excerpt.text.slice(0, -601));
  const first = (word: string, n: number) => Array.from({ length: n }, (_, i) => `${word} ${i}`);

  it.each([
    ['on equal score and distance the chapter before wins', ['before', '', 'after'], 1, 'none', [...first('before', 15), ...first('after', 13)]],
    ['a higher score wins over position', ['before', '', 'whale'], 1, 'whale', [...first('before', 13), ...first('whale', 15)]],
    ['on equal score the nearer chapter wins', ['far', 'near', ''], 2, 'none', [...first('far', 13), ...first('near', 15)]],
  ])('%s, and at most 28 are sent', (_name, words, active, question, expected) => {
    expect(chosenTexts(words.map((word) => (word === '' ? '' : pieces(word))), active, question)).toEqual(expected);
  });

  it('skips a candidate too large for the byte budget and takes a smaller one further down', () => {
    const big = `whale ${'y'.repeat(1094)}`;
    const many = library([big, 'tiny', ''], 2);
    const review = chapterPayload('whale '.repeat(9150), many.notes);
    expect(selectExcerpts(many, review)).toEqual([{ chapter: 'Chapter 2 — Part 2', text: 'tiny' }]);
    expect(selectExcerpts(many, chapterPayload('whale '.repeat(9000), many.notes))).toHaveLength(2);
  });

  it('sends nothing when the payload alone exceeds 56,000 bytes', () => {
    const many = library(['tiny', ''], 1);
    expect(selectExcerpts(many, chapterPayload('x'.repeat(56_000), many.notes))).toEqual([]);
  });

  it('keeps the excerpt texts within 36,000 UTF-16 units, astral characters counting two', () => {
    const piece = '😀'.repeat(250) + 'x'.repeat(850);
    const many = library([...Array.from({ length: 30 }, () => piece), ''], 30);
    const excerpts = selectExcerpts(many, ask('q', ''));
    expect(excerpts).toHaveLength(26);
    expect(excerpts.reduce((units, excerpt) => units + excerpt.text.length, 0)).toBeLessThanOrEqual(36_000);
  });
});
