import { describe, expect, it } from 'vitest';
import type { BookNotes } from '../workspace/book';
import {
  askPayload,
  chapterPayload,
  chapterTooLong,
  generalPayload,
  layoutPayload,
  type CoachTurn,
} from './coachPayload';

const fullNotes: BookNotes = {
  characters: [{ id: 'c1', name: 'Ishmael', role: 'narrator', relationships: '', notes: 'restless' }],
  plot: 'A voyage.',
  bookScribbles: 'whales',
  chapterScribbles: { ch1: 'loomings' },
  tense: 'past',
  pointOfView: 'first-person',
};
const turns = (n: number): CoachTurn[] =>
  Array.from({ length: n }, (_, i) => ({ question: `q${i + 1}`, answer: `a${i + 1}`, passage: `p${i + 1}` }));
const selection = { from: 3, to: 9, text: 'Call me' };

describe('question payloads', () => {
  it.each([
    ['general', generalPayload('How?', turns(2)), ['mode', 'question', 'passage', 'notes', 'history']],
    ['ask', askPayload('How?', selection, fullNotes, turns(2)), ['question', 'passage', 'notes', 'history']],
    ['chapter', chapterPayload('# One', fullNotes), ['mode', 'question', 'passage', 'notes', 'history']],
    ['layout', layoutPayload(selection), ['mode', 'question', 'passage', 'notes', 'history']],
  ])('a %s payload has its members in order', (_kind, payload, members) => {
    expect(Object.keys(payload)).toEqual(members);
  });

  it('carries what each kind sends', () => {
    expect(generalPayload('How?', turns(1))).toEqual({
      mode: 'general', question: 'How?', passage: '', notes: { characters: [], plot: '' },
      history: [{ question: 'q1', answer: 'a1' }],
    });
    expect(chapterPayload('# One', fullNotes)).toEqual({
      mode: 'chapter', question: 'Analyse this chapter', passage: '# One',
      notes: { characters: [], plot: '', tense: 'past', pointOfView: 'first-person' }, history: [],
    });
    expect(chapterPayload('x', { characters: [], plot: 'p' }).notes).toEqual({ characters: [], plot: '' });
    expect(layoutPayload(selection)).toEqual({
      mode: 'layout', question: 'Show another paragraph layout using exactly my words.', passage: 'Call me',
      notes: { characters: [], plot: '' }, history: [],
    });
  });

  it('an ask payload copies the whole notes, so later edits do not reach a retry', () => {
    const notes = structuredClone(fullNotes);
    const payload = askPayload('How?', selection, notes, []);
    notes.characters[0].name = 'Changed';
    notes.chapterScribbles!.ch1 = 'changed';
    expect(payload.notes).toEqual(fullNotes);
    expect(payload.passage).toBe('Call me');
  });

  it('history holds the last six turns, oldest first', () => {
    expect(generalPayload('q', turns(7)).history.map((turn) => turn.question)).toEqual(['q2', 'q3', 'q4', 'q5', 'q6', 'q7']);
    expect(generalPayload('q', turns(7)).history[0]).toEqual({ question: 'q2', answer: 'a2' });
  });

  it.each([
    ['40,000 units', 'a'.repeat(40_000), false],
    ['40,001 units', 'a'.repeat(40_001), true],
    ['within units but over 64,000 bytes', 'é'.repeat(32_100), true],
  ])('a chapter of %s is too long: %s', (_name, text, tooLong) => {
    expect(chapterTooLong(chapterPayload(text, fullNotes))).toBe(tooLong);
  });
});
