import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { BookNotes } from './book';
import { OverviewPanel, type OverviewPanelProps } from './OverviewPanel';

afterEach(cleanup);

// Holds the book the way the workspace does, so each edit is rendered back into the panel.
function Host({ initial, spy, extra }: { initial: BookNotes; spy: (notes: BookNotes) => void; extra?: Partial<OverviewPanelProps> }) {
  const [notes, setNotes] = useState(initial);
  const [title, setTitle] = useState('Moby-Dick');
  return (
    <OverviewPanel
      title={title}
      notes={notes}
      errorText=""
      onRetry={() => {}}
      onTitleChange={setTitle}
      onNotesChange={(next) => {
        spy(next);
        setNotes(next);
      }}
      onBack={() => {}}
      onClose={() => {}}
      {...extra}
    />
  );
}

const notesWith = (names: string[]): BookNotes => ({
  characters: names.map((name, index) => ({ id: `c${index}`, name, role: '', relationships: '', notes: '' })),
  plot: '',
});

const characterButton = (name: string) => screen.getByRole('button', { name: new RegExp(`^${name}`) });

describe('OverviewPanel', () => {
  it('takes focus when it opens and stores the fields as typed', () => {
    const spy = vi.fn();
    render(<Host initial={notesWith([])} spy={spy} />);
    expect(document.activeElement).toBe(screen.getByRole('complementary', { name: 'Book overview' }));

    const title = screen.getByLabelText('Book title');
    fireEvent.change(title, { target: { value: '' } });
    expect(title).toHaveProperty('value', '');
    expect(title.getAttribute('placeholder')).toBe('Untitled book');

    fireEvent.change(screen.getByLabelText('Story idea and plot'), { target: { value: ' Call me ' } });
    expect(spy).toHaveBeenLastCalledWith({ characters: [], plot: ' Call me ' });
  });

  it('stores tense and point of view and removes the key for “Not set”', () => {
    const spy = vi.fn();
    render(<Host initial={notesWith([])} spy={spy} />);
    const tense = screen.getByLabelText('Tense') as HTMLSelectElement;
    expect(tense.selectedOptions[0].textContent).toBe('Not set');
    expect([...tense.options].map((option) => option.textContent)).toEqual([
      'Not set',
      'Past (she said)',
      'Present (she says)',
    ]);

    fireEvent.change(tense, { target: { value: 'past' } });
    expect(spy.mock.lastCall?.[0].tense).toBe('past');
    fireEvent.change(tense, { target: { value: '' } });
    expect('tense' in spy.mock.lastCall?.[0]).toBe(false);

    const pointOfView = screen.getByLabelText('Point of view') as HTMLSelectElement;
    fireEvent.change(pointOfView, { target: { value: 'first-person' } });
    expect(spy.mock.lastCall?.[0]).toEqual({ characters: [], plot: '', pointOfView: 'first-person' });
    expect(pointOfView.selectedOptions[0].textContent).toBe('First person (I said)');
  });

  it('opens one character at a time and closes the open one on a second press', () => {
    render(<Host initial={notesWith(['Ishmael', '  '])} spy={vi.fn()} />);
    const ishmael = characterButton('Ishmael');
    const unnamed = characterButton('Unnamed character');

    fireEvent.click(ishmael);
    expect(ishmael.getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByLabelText('Name')).toHaveProperty('value', 'Ishmael');

    fireEvent.click(unnamed);
    expect(ishmael.getAttribute('aria-expanded')).toBe('false');
    expect(screen.getByLabelText('Name')).toHaveProperty('value', '  ');

    fireEvent.click(unnamed);
    expect(screen.queryByLabelText('Name')).toBeNull();
  });

  it('edits the open character’s fields and shows the role or notes in small print', () => {
    const spy = vi.fn();
    render(<Host initial={notesWith(['Queequeg'])} spy={spy} />);
    fireEvent.click(characterButton('Queequeg'));
    fireEvent.change(screen.getByLabelText('Notes'), { target: { value: 'Harpooneer' } });
    expect(characterButton('Queequeg').querySelector('small')?.textContent).toBe('Harpooneer');
    fireEvent.change(screen.getByLabelText('Who they are'), { target: { value: 'Friend' } });
    fireEvent.change(screen.getByLabelText('Relationships'), { target: { value: 'Ishmael' } });
    expect(characterButton('Queequeg').querySelector('small')?.textContent).toBe('Friend');
    expect(spy.mock.lastCall?.[0].characters).toEqual([
      { id: 'c0', name: 'Queequeg', role: 'Friend', relationships: 'Ishmael', notes: 'Harpooneer' },
    ]);
  });

  it('appends a new character, opens it and focuses its name on the next frame', () => {
    vi.useFakeTimers({ toFake: ['requestAnimationFrame'] });
    try {
      const spy = vi.fn();
      render(<Host initial={notesWith(['Ahab'])} spy={spy} />);
      fireEvent.click(characterButton('Ahab'));
      fireEvent.click(screen.getByRole('button', { name: '+ New character' }));

      const characters = spy.mock.lastCall?.[0].characters;
      expect(characters).toHaveLength(2);
      expect(characters[1]).toMatchObject({ name: '', role: '', relationships: '', notes: '' });
      expect(characters[1].id).toMatch(/^[0-9a-f-]{36}$/);

      const list = screen.getByRole('list');
      const buttons = within(list).getAllByRole('button');
      expect(buttons.map((button) => button.getAttribute('aria-expanded'))).toEqual(['false', 'true']);
      const name = screen.getByLabelText('Name');
      expect(document.activeElement).not.toBe(name);
      act(() => vi.advanceTimersToNextFrame());
      expect(document.activeElement).toBe(name);
    } finally {
      vi.useRealTimers();
    }
  });

  it('repeats a save failure with its own retry', () => {
    const onRetry = vi.fn();
    render(<Host initial={notesWith([])} spy={vi.fn()} extra={{ errorText: 'No space left on device (os error 28)', onRetry }} />);
    const alert = screen.getByRole('alert');
    expect(alert.querySelector('p')?.textContent).toBe('No space left on device (os error 28)');
    fireEvent.click(within(alert).getByRole('button', { name: 'Retry saving' }));
    expect(onRetry).toHaveBeenCalledTimes(1);
  });
});
