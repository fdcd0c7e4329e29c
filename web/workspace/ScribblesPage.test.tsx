import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, expect, it } from 'vitest';
import type { BookNotes } from './book';
import { withScribbles, type ScribbleScope } from './notesEdits';
import { ScribblesPage } from './ScribblesPage';

afterEach(cleanup);

function Host({ chapterId }: { chapterId: string }) {
  const [scope, setScope] = useState<ScribbleScope>('chapter');
  const [notes, setNotes] = useState<BookNotes>({ characters: [], plot: '', chapterScribbles: { other: 'Elsewhere' } });
  return (
    <ScribblesPage
      scope={scope}
      notes={notes}
      chapterId={chapterId}
      onScopeChange={setScope}
      onEdit={(editScope, id, text) => setNotes((current) => withScribbles(current, editScope, id, text))}
      onBack={() => {}}
    />
  );
}

it('keeps chapter and book scribbles apart and follows the chapter', () => {
  const { rerender } = render(<Host chapterId="ch1" />);
  const chapterScope = screen.getByRole('button', { name: 'This chapter' });
  const bookScope = screen.getByRole('button', { name: 'Whole book' });
  expect(chapterScope.getAttribute('aria-pressed')).toBe('true');

  const chapterText = screen.getByLabelText('Chapter scribbles');
  expect(document.activeElement).toBe(chapterText);
  expect(chapterText).toHaveProperty('value', '');
  expect(chapterText.getAttribute('placeholder')).toBe('Thoughts, ideas, things to come back to…');
  fireEvent.change(chapterText, { target: { value: 'Whale in ch1' } });

  fireEvent.click(bookScope);
  expect(bookScope.getAttribute('aria-pressed')).toBe('true');
  expect(chapterScope.getAttribute('aria-pressed')).toBe('false');
  const bookText = screen.getByLabelText('Book scribbles');
  expect(bookText).toHaveProperty('value', '');
  fireEvent.change(bookText, { target: { value: 'Whole voyage' } });

  fireEvent.click(chapterScope);
  expect(screen.getByLabelText('Chapter scribbles')).toHaveProperty('value', 'Whale in ch1');
  rerender(<Host chapterId="other" />);
  expect(screen.getByLabelText('Chapter scribbles')).toHaveProperty('value', 'Elsewhere');
  expect(screen.getByText('Just for you. Saved separately from your manuscript.')).toBeTruthy();
});
