import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { invoke } from '../shell/bridge';
import type { Book } from '../workspace/book';
import type { CoachSession } from '../workspace/coachSession';
import { book as testBook, chapter } from '../workspace/testBooks';
import { CoachPanel, type CoachPanelProps } from './CoachPanel';
import type { CoachPayload } from './coachPayload';

vi.mock('../shell/bridge', () => ({ invoke: vi.fn() }));

// React itself ignores a state update of a component that has gone, so the panel's own guard
// shows only here: every state change the panel's code makes is counted while `watching`.
const stateChanges = vi.hoisted(() => ({ watching: false, count: 0 }));
vi.mock('react', async (importOriginal) => {
  const React = await importOriginal<typeof import('react')>();
  function useState<S>(initial: S | (() => S)) {
    const [state, setState] = React.useState(initial);
    const counted = React.useCallback((next: React.SetStateAction<S>) => {
      if (stateChanges.watching) stateChanges.count += 1;
      setState(next);
    }, []);
    return [state, counted] as const;
  }
  return { ...React, useState, default: { ...React, useState } };
});

afterEach(cleanup);

// Each call to the core waits until the test answers it.
let calls: { payload: CoachPayload; answer(text: string): Promise<void>; fail(text: string): Promise<void> }[];
beforeEach(() => {
  calls = [];
  vi.mocked(invoke).mockReset().mockImplementation((_cmd, args) => new Promise((resolve, reject) => {
    const settle = (outcome: () => void) => act(async () => outcome());
    calls.push({
      payload: (args as { payload: CoachPayload }).payload,
      answer: (text) => settle(() => resolve(text)),
      fail: (text) => settle(() => reject(text)),
    });
  }));
});

const passageText = 'Call me Ishmael. Some years ago.';
const selection = { from: 1, to: 33, text: passageText };
const library: Book = testBook('b', {
  chapters: [chapter('c1', 'Loomings, the sea and Ishmael.', 'Chapter 1 — Loomings'), chapter('c2', passageText, 'Chapter 2')],
  activeId: 'c2',
  notes: { characters: [], plot: 'A voyage.', tense: 'past' },
});

function panel(session: Omit<CoachSession, 'sessionId'>, overrides: Partial<CoachPanelProps> = {}) {
  const props: CoachPanelProps = {
    passage: { sessionId: 's1', ...session },
    book: library,
    size: { width: 340, height: 0 },
    onResize: vi.fn(),
    onClose: vi.fn(),
    onAnalyse: vi.fn(),
    onRestructure: vi.fn(),
    onBack: vi.fn(),
    onApplyLayout: vi.fn(() => true),
    ...overrides,
  };
  const view = render(<CoachPanel {...props} />);
  return { props, rerender: (next: Partial<CoachPanelProps>) => view.rerender(<CoachPanel {...props} {...next} />), view };
}

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const composer = () => screen.getByLabelText('Your question') as HTMLTextAreaElement;
const type = (text: string) => fireEvent.change(composer(), { target: { value: text } });
const ask = (text: string) => {
  type(text);
  fireEvent.click(button('Ask'));
};
const conversation = () => document.querySelector('.feedback-conversation')!;

describe('a general conversation', () => {
  it('sends the question with the answers so far and shows the answer in paragraphs', async () => {
    panel({ kind: 'general' });
    expect(screen.getByText('Ask the coach')).toBeTruthy();
    expect(document.activeElement).toBe(composer());
    ask('  How do I open a chapter?  ');
    expect(calls[0].payload).toEqual({
      mode: 'general', question: 'How do I open a chapter?', passage: '', notes: { characters: [], plot: '' }, history: [],
    });
    expect(screen.getByText('Thinking about your question…')).toBeTruthy();
    expect(conversation().getAttribute('aria-busy')).toBe('true');
    await calls[0].answer('Start late.\n \nEnd early.');
    expect([...document.querySelectorAll('.feedback-answer p')].map((p) => p.textContent)).toEqual(['Start late.', 'End early.']);
    expect(composer().value).toBe('');
    ask('And then?');
    expect(calls[1].payload.history).toEqual([{ question: 'How do I open a chapter?', answer: 'Start late.\n \nEnd early.' }]);
  });

  it('sends one request at a time and keeps a question typed while waiting', async () => {
    panel({ kind: 'general' });
    ask('First?');
    fireEvent.submit(document.querySelector('form')!);
    expect(button('Ask').disabled).toBe(true);
    type('Second?');
    fireEvent.submit(document.querySelector('form')!);
    expect(calls).toHaveLength(1);
    await calls[0].answer('Yes.');
    expect(composer().value).toBe('Second?');
  });

  it("shows the core's failure text unchanged and the retry resends the same payload", async () => {
    const { rerender } = panel({ kind: 'ask', selection });
    ask('Is this strong?');
    const failure = 'Connect this Mac first: run npm run coach:connect in the Marlowen folder.';
    await calls[0].fail(failure);
    expect(screen.getByRole('alert').textContent).toBe(`${failure}Retry question`);
    expect(document.querySelector('.feedback-question')!.textContent).toBe('Is this strong?');
    rerender({
      book: { ...library, notes: { ...library.notes, plot: 'Changed.' } },
      passage: { sessionId: 's1', kind: 'ask', selection: { ...selection, text: 'Call me.' } },
    });
    fireEvent.click(button('Retry question'));
    expect(calls[1].payload).toBe(calls[0].payload);
    expect(calls[1].payload.notes.plot).toBe('A voyage.');
    await calls[1].answer('Strong.');
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('a question about a passage', () => {
  it('sends the passage, the whole notes and excerpts of the other chapters', () => {
    panel({ kind: 'ask', selection });
    expect(screen.getByText('Writing support')).toBeTruthy();
    ask('Does Ishmael sound tired?');
    expect(calls[0].payload).toEqual({
      question: 'Does Ishmael sound tired?', passage: passageText, notes: library.notes, history: [],
      manuscriptExcerpts: [{ chapter: 'Chapter 1 — Loomings', text: 'Loomings, the sea and Ishmael.' }],
    });
  });

  it('when the passage is deleted, Ask is disabled and earlier answers are marked as about the old passage', async () => {
    const { rerender, props } = panel({ kind: 'ask', selection });
    ask('Tone?');
    await calls[0].answer('Wry.');
    expect(screen.queryByText('About the passage as it was when you asked.')).toBeNull();
    rerender({ passage: { ...props.passage, selection: null } });
    expect(screen.getByText('That passage has been removed. Select another passage to ask about it.')).toBeTruthy();
    expect(screen.getByText('About the passage as it was when you asked.')).toBeTruthy();
    type('More?');
    expect(button('Ask').disabled).toBe(true);
    expect(button('Restructure selected text').disabled).toBe(true);
  });

  it('offers the chapter review and the layout for the selection', () => {
    const { props } = panel({ kind: 'ask', selection });
    fireEvent.click(button('Restructure selected text'));
    expect(props.onRestructure).toHaveBeenCalledWith(selection);
    fireEvent.click(button('Analyse this chapter'));
    expect(props.onAnalyse).toHaveBeenCalledOnce();
    fireEvent.click(button('‹ Writing support'));
    expect(props.onBack).toHaveBeenCalledOnce();
  });

  it.each([
    ['an answer', (call: (typeof calls)[number]) => call.answer('Too late.')],
    ['a failure', (call: (typeof calls)[number]) => call.fail('Too late.')],
  ])('%s that arrives after the panel has gone changes nothing', async (_case, settle) => {
    const { view } = panel({ kind: 'general' });
    ask('Hello?');
    view.unmount();
    stateChanges.count = 0;
    stateChanges.watching = true;
    await settle(calls[0]);
    stateChanges.watching = false;
    expect(stateChanges.count).toBe(0);
    panel({ kind: 'general' });
    expect(screen.queryByText('Too late.')).toBeNull();
  });
});

describe('a chapter review', () => {
  it('is sent at once with the chapter captured when it opened', async () => {
    panel({ kind: 'chapter', chapterText: passageText });
    expect(document.activeElement).toBe(button('Close writing support'));
    expect(calls[0].payload).toMatchObject({
      mode: 'chapter', question: 'Analyse this chapter', passage: passageText,
      notes: { characters: [], plot: '', tense: 'past' },
      manuscriptExcerpts: [{ chapter: 'Chapter 1 — Loomings', text: 'Loomings, the sea and Ishmael.' }],
    });
    expect(screen.getByText('Reading this chapter…')).toBeTruthy();
    await calls[0].fail('Writing support could not start.');
    expect(button('Retry analysis')).toBeTruthy();
  });

  it('a chapter too long to review sends nothing and offers no retry', () => {
    panel({ kind: 'chapter', chapterText: 'a'.repeat(40_001) });
    expect(calls).toHaveLength(0);
    expect(screen.getByRole('alert').textContent).toBe(
      'This chapter is too long to review in one go. Use Ask on a selected passage to get feedback on a section.',
    );
  });
});

describe('a layout request', () => {
  const layoutAnswer = JSON.stringify({ layout: 'Call me Ishmael.\n\nSome years ago.', explanation: 'A breath.' });

  it('is sent at once and its answer opens the preview, which applies to the selection it was asked for', async () => {
    const { props } = panel({ kind: 'layout', selection });
    expect(calls[0].payload.mode).toBe('layout');
    expect(screen.getByText('Looking at the paragraph breaks…')).toBeTruthy();
    await calls[0].answer(layoutAnswer);
    fireEvent.click(button('Use this layout'));
    expect(props.onApplyLayout).toHaveBeenCalledWith(selection, 'Call me Ishmael.\n\nSome years ago.');
    expect(props.onClose).toHaveBeenCalledOnce();
  });

  it('a passage edited while waiting gives a stale preview', async () => {
    const { rerender, props } = panel({ kind: 'layout', selection });
    rerender({ passage: { ...props.passage, selection: { ...selection, to: 34, text: `${passageText}!` } } });
    await calls[0].answer(layoutAnswer);
    expect(button('Use this layout').disabled).toBe(true);
  });

  it('an answer that changes a word is refused with a retry', async () => {
    panel({ kind: 'layout', selection });
    await calls[0].answer(JSON.stringify({ layout: 'Call me Ahab.', explanation: '' }));
    expect(screen.getByRole('alert').textContent).toBe(
      'That layout could not be checked without changing your words. Your original is safe. Try again.Retry layout',
    );
    fireEvent.click(button('Retry layout'));
    expect(calls[1].payload).toBe(calls[0].payload);
  });
});
