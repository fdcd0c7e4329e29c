import { describe, expect, it } from 'vitest';
import type { BookNotes, Character } from './book';
import {
  characterShownName,
  characterSmallPrint,
  scribblesText,
  withCharacterField,
  withNewCharacter,
  withPointOfView,
  withScribbles,
  withTense,
} from './notesEdits';

const character = (fields: Partial<Character>): Character => ({
  id: 'c1',
  name: '',
  role: '',
  relationships: '',
  notes: '',
  ...fields,
});

const bareNotes = (): BookNotes => ({ characters: [], plot: 'A whale.' });

describe('narration choices', () => {
  it('removes the key when unset instead of storing an empty value', () => {
    const past = withTense(bareNotes(), 'past');
    expect(past.tense).toBe('past');
    const unset = withTense(past, undefined);
    expect('tense' in unset).toBe(false);
    expect(JSON.stringify(unset)).toBe('{"characters":[],"plot":"A whale."}');
    expect(past.tense).toBe('past');

    const pov = withPointOfView({ ...bareNotes(), tense: 'present' }, 'third-person');
    expect(pov).toEqual({ characters: [], plot: 'A whale.', tense: 'present', pointOfView: 'third-person' });
    expect('pointOfView' in withPointOfView(pov, undefined)).toBe(false);
  });
});

describe('characters', () => {
  it('appends a new, empty character last and edits one field of one character', () => {
    const notes = { ...bareNotes(), characters: [character({ id: 'a', name: 'Ishmael' })] };
    const added = withNewCharacter(notes, 'b');
    expect(added.characters.map((c) => c.id)).toEqual(['a', 'b']);
    expect(added.characters[1]).toEqual({ id: 'b', name: '', role: '', relationships: '', notes: '' });
    expect(notes.characters).toHaveLength(1);

    const edited = withCharacterField(added, 'b', 'role', 'Captain ');
    expect(edited.characters[1].role).toBe('Captain ');
    expect(edited.characters[0]).toBe(added.characters[0]);
    expect(added.characters[1].role).toBe('');
  });

  it.each([
    [{ name: '  Ahab ' }, 'Ahab'],
    [{ name: '   ' }, 'Unnamed character'],
    [{ name: '' }, 'Unnamed character'],
  ])('shows %o as %s', (fields, shown) => {
    expect(characterShownName(character(fields))).toBe(shown);
  });

  it.each([
    [{ role: 'Narrator', notes: 'Sailor' }, 'Narrator'],
    [{ role: '', notes: 'Sailor' }, 'Sailor'],
    [{ role: '  ', notes: 'Sailor' }, '  '],
    [{ role: '', notes: '' }, undefined],
  ])('small print of %o is %o', (fields, smallPrint) => {
    expect(characterSmallPrint(character(fields))).toBe(smallPrint);
  });
});

describe('scribbles', () => {
  it('creates the fields on the first keystroke and keeps every other chapter’s entry', () => {
    const notes = bareNotes();
    expect(scribblesText(notes, 'book', 'ch1')).toBe('');
    expect(scribblesText(notes, 'chapter', 'ch1')).toBe('');

    const book = withScribbles(notes, 'book', 'ch1', 'T');
    expect(book.bookScribbles).toBe('T');
    expect(book.chapterScribbles).toBeUndefined();

    const first = withScribbles(book, 'chapter', 'deleted-one', 'kept');
    const second = withScribbles(first, 'chapter', 'ch1', 'x');
    expect(second.chapterScribbles).toEqual({ 'deleted-one': 'kept', ch1: 'x' });
    expect(scribblesText(second, 'chapter', 'ch1')).toBe('x');
    expect(scribblesText(second, 'book', 'ch1')).toBe('T');
    expect(first.chapterScribbles).toEqual({ 'deleted-one': 'kept' });

    const emptied = withScribbles(second, 'chapter', 'ch1', '');
    expect(emptied.chapterScribbles).toEqual({ 'deleted-one': 'kept', ch1: '' });
  });

  it('reads only a chapter’s own entry, whatever its identifier', () => {
    expect(scribblesText({ ...bareNotes(), chapterScribbles: {} }, 'chapter', 'constructor')).toBe('');
    expect(scribblesText(bareNotes(), 'chapter', 'toString')).toBe('');
  });
});
