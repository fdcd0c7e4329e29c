import type { BookNotes } from './book';
import { scribblesText, type ScribbleScope } from './notesEdits';

export interface ScribblesPageProps {
  scope: ScribbleScope;
  notes: BookNotes;
  chapterId: string;
  onScopeChange: (scope: ScribbleScope) => void;
  onEdit: (scope: ScribbleScope, chapterId: string, text: string) => void;
  onBack: () => void;
}

const scopes: { scope: ScribbleScope; text: string }[] = [
  { scope: 'chapter', text: 'This chapter' },
  { scope: 'book', text: 'Whole book' },
];

export function ScribblesPage({ scope, notes, chapterId, onScopeChange, onEdit, onBack }: ScribblesPageProps) {
  return (
    <section id="scribbles-panel" className="support-subpage" aria-label="Scribbles">
      <button type="button" className="quiet-button support-back" onClick={onBack}>
        ‹ Writing support
      </button>
      <h2>Scribbles</h2>
      <div className="scribbles-scopes" role="group" aria-label="Scribble scope">
        {scopes.map((choice) => (
          <button
            key={choice.scope}
            type="button"
            className="quiet-button"
            aria-pressed={choice.scope === scope}
            onClick={() => onScopeChange(choice.scope)}
          >
            {choice.text}
          </button>
        ))}
      </div>
      <textarea
        autoFocus
        rows={5}
        aria-label={scope === 'chapter' ? 'Chapter scribbles' : 'Book scribbles'}
        placeholder="Thoughts, ideas, things to come back to…"
        value={scribblesText(notes, scope, chapterId)}
        onChange={(event) => onEdit(scope, chapterId, event.target.value)}
      />
      <p>Just for you. Saved separately from your manuscript.</p>
    </section>
  );
}
