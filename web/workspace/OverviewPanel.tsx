import { useEffect, useId, useRef, useState, type RefObject } from 'react';
import type { BookNotes, Character, PointOfView, Tense } from './book';
import { freshId } from './freshId';
import {
  characterShownName,
  characterSmallPrint,
  withCharacterField,
  withNewCharacter,
  withPlot,
  withPointOfView,
  withTense,
  type CharacterField,
} from './notesEdits';

export interface OverviewPanelProps {
  title: string;
  notes: BookNotes;
  errorText: string;
  onRetry: () => void;
  onTitleChange: (title: string) => void;
  onNotesChange: (notes: BookNotes) => void;
  onBack: () => void;
  onClose: () => void;
}

interface Choice<T> {
  text: string;
  value: T;
}

// "Not set" is the empty option; choosing it removes the key from the notes.
const tenseChoices: Choice<Tense>[] = [
  { text: 'Past (she said)', value: 'past' },
  { text: 'Present (she says)', value: 'present' },
];

const pointOfViewChoices: Choice<PointOfView>[] = [
  { text: 'First person (I said)', value: 'first-person' },
  { text: 'Third person (she said)', value: 'third-person' },
];

function chosenValue<T extends string>(choices: Choice<T>[], selected: string): T | undefined {
  return choices.find((choice) => choice.value === selected)?.value;
}

interface ChoiceFieldProps<T extends string> {
  label: string;
  choices: Choice<T>[];
  value: T | undefined;
  onChoose: (value: T | undefined) => void;
}

function ChoiceField<T extends string>({ label, choices, value, onChoose }: ChoiceFieldProps<T>) {
  return (
    <label className="note-field">
      {label}
      <select value={value ?? ''} onChange={(event) => onChoose(chosenValue(choices, event.target.value))}>
        <option value="">Not set</option>
        {choices.map((choice) => (
          <option key={choice.value} value={choice.value}>
            {choice.text}
          </option>
        ))}
      </select>
    </label>
  );
}

interface CharacterFieldsProps {
  character: Character;
  nameInput: RefObject<HTMLInputElement | null>;
  onField: (field: CharacterField, value: string) => void;
}

function CharacterFields({ character, nameInput, onField }: CharacterFieldsProps) {
  const area = (label: string, field: Exclude<CharacterField, 'name'>) => (
    <label className="note-field">
      {label}
      <textarea rows={3} value={character[field]} onChange={(event) => onField(field, event.target.value)} />
    </label>
  );
  return (
    <div className="overview-character-fields">
      <label className="note-field">
        Name
        <input
          ref={nameInput}
          value={character.name}
          placeholder="Character name"
          onChange={(event) => onField('name', event.target.value)}
        />
      </label>
      {area('Who they are', 'role')}
      {area('Relationships', 'relationships')}
      {area('Notes', 'notes')}
    </div>
  );
}

function CharacterButton({ character, open, onToggle }: { character: Character; open: boolean; onToggle: () => void }) {
  const smallPrint = characterSmallPrint(character);
  return (
    <button type="button" aria-expanded={open} onClick={onToggle}>
      <span>{characterShownName(character)}</span>
      {smallPrint !== undefined && <small>{smallPrint}</small>}
    </button>
  );
}

export function OverviewPanel(props: OverviewPanelProps) {
  const { title, notes, errorText, onRetry, onTitleChange, onNotesChange, onBack, onClose } = props;
  const panel = useRef<HTMLElement>(null);
  const nameInput = useRef<HTMLInputElement>(null);
  const charactersHeading = useId();
  const [expandedCharacter, setExpandedCharacter] = useState<string | null>(null);

  useEffect(() => {
    panel.current?.focus();
  }, []);

  const addCharacter = () => {
    const id = freshId();
    onNotesChange(withNewCharacter(notes, id));
    setExpandedCharacter(id);
    requestAnimationFrame(() => nameInput.current?.focus());
  };

  return (
    <aside ref={panel} className="notes-panel" aria-label="Book overview" tabIndex={-1}>
      <div className="panel-heading">
        <button type="button" className="quiet-button notes-back" onClick={onBack}>
          ‹ Chapters
        </button>
        <button type="button" className="quiet-button close-panel" aria-label="Close overview" onClick={onClose}>
          ×
        </button>
      </div>
      <h2 className="overview-heading">Overview</h2>
      <label className="note-field">
        Book title
        <input value={title} placeholder="Untitled book" onChange={(event) => onTitleChange(event.target.value)} />
      </label>
      <label className="note-field">
        Story idea and plot
        <textarea
          rows={5}
          value={notes.plot}
          placeholder="What’s this book about?"
          onChange={(event) => onNotesChange(withPlot(notes, event.target.value))}
        />
      </label>
      <fieldset className="story-narration">
        <legend>How this story is told</legend>
        <ChoiceField
          label="Tense"
          choices={tenseChoices}
          value={notes.tense}
          onChoose={(tense) => onNotesChange(withTense(notes, tense))}
        />
        <ChoiceField
          label="Point of view"
          choices={pointOfViewChoices}
          value={notes.pointOfView}
          onChoose={(pointOfView) => onNotesChange(withPointOfView(notes, pointOfView))}
        />
      </fieldset>
      <section aria-labelledby={charactersHeading}>
        <h3 id={charactersHeading} className="overview-section-heading">
          Characters
        </h3>
        {notes.characters.length > 0 && (
          <ul className="character-list">
            {notes.characters.map((character) => {
              const open = character.id === expandedCharacter;
              return (
                <li key={character.id}>
                  <CharacterButton
                    character={character}
                    open={open}
                    onToggle={() => setExpandedCharacter(open ? null : character.id)}
                  />
                  {open && (
                    <CharacterFields
                      character={character}
                      nameInput={nameInput}
                      onField={(field, value) => onNotesChange(withCharacterField(notes, character.id, field, value))}
                    />
                  )}
                </li>
              );
            })}
          </ul>
        )}
        <button type="button" className="quiet-button notes-back" onClick={addCharacter}>
          + New character
        </button>
      </section>
      {errorText !== '' && (
        <div className="import-error" role="alert">
          <p>{errorText}</p>
          <button type="button" className="quiet-button" onClick={onRetry}>
            Retry saving
          </button>
        </div>
      )}
    </aside>
  );
}
