// Pure edits of a book's notes: each answers new notes and leaves its input untouched,
// so the workspace can hand the result straight to `editBook`.
import type { BookNotes, Character, PointOfView, Tense } from './book';

export type ScribbleScope = 'chapter' | 'book';

export type CharacterField = 'name' | 'role' | 'relationships' | 'notes';

/** An absent value removes the key: an unset tense is never stored as an empty value. */
export function withTense(notes: BookNotes, tense: Tense | undefined): BookNotes {
  const { tense: _old, ...rest } = notes;
  return tense === undefined ? rest : { ...rest, tense };
}

export function withPointOfView(notes: BookNotes, pointOfView: PointOfView | undefined): BookNotes {
  const { pointOfView: _old, ...rest } = notes;
  return pointOfView === undefined ? rest : { ...rest, pointOfView };
}

export function withPlot(notes: BookNotes, plot: string): BookNotes {
  return { ...notes, plot };
}

export function emptyCharacter(id: string): Character {
  return { id, name: '', role: '', relationships: '', notes: '' };
}

export function withNewCharacter(notes: BookNotes, id: string): BookNotes {
  return { ...notes, characters: [...notes.characters, emptyCharacter(id)] };
}

export function withCharacterField(
  notes: BookNotes,
  characterId: string,
  field: CharacterField,
  value: string,
): BookNotes {
  const characters = notes.characters.map((character) =>
    character.id === characterId ? { ...character, [field]: value } : character,
  );
  return { ...notes, characters };
}

/** A chapter's entry stays when emptied, and entries of deleted chapters are kept. */
export function withScribbles(notes: BookNotes, scope: ScribbleScope, chapterId: string, text: string): BookNotes {
  if (scope === 'book') return { ...notes, bookScribbles: text };
  return { ...notes, chapterScribbles: { ...notes.chapterScribbles, [chapterId]: text } };
}

export function scribblesText(notes: BookNotes, scope: ScribbleScope, chapterId: string): string {
  if (scope === 'book') return notes.bookScribbles ?? '';
  const entries = notes.chapterScribbles ?? {};
  // Own entries only: a chapter identifier such as "constructor" must not read Object's members.
  return Object.hasOwn(entries, chapterId) ? entries[chapterId] : '';
}

export function characterShownName(character: Character): string {
  return character.name.trim() || 'Unnamed character';
}

/** The line under a character's name; a role of only spaces still counts as a role. */
export function characterSmallPrint(character: Character): string | undefined {
  if (character.role !== '') return character.role;
  return character.notes !== '' ? character.notes : undefined;
}
