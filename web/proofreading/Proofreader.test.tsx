import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState, type RefObject } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { sourceProofText, type ProofIssue, type ProofreaderHandle } from '../editor';
import { invoke } from '../shell/bridge';
import { proofFailures } from './proofFailures';
import { Proofreader } from './Proofreader';
import { useFakeTimersWithFrames } from '../editor/testing/fakeFrames';

vi.mock('../shell/bridge', () => ({ invoke: vi.fn() }));
const ask = vi.mocked(invoke);

type ReplyIssue = { offset: number; length: number; text: string; kind: string; message: string; replacements: string[] };
const spelling = (text: string, word: string, replacements: string[] = [], kind = 'spelling'): ReplyIssue => ({
  offset: text.indexOf(word), length: word.length, text: word, kind, message: 'Possible spelling mistake.', replacements,
});

/** A source-like editor: its text is the revision, issues land in `drawn`, `apply` checks the range first. */
function mountWith(initial: string, failsToDraw: (issues: ProofIssue[]) => boolean = () => false) {
  const drawn: ProofIssue[][] = [];
  const handle: RefObject<ProofreaderHandle | null> = { current: null };
  let setText: (text: string) => void = () => undefined;
  let current = initial;
  function Editor() {
    const [text, update] = useState(initial);
    current = text;
    setText = update;
    return (
      <Proofreader
        revision={text}
        read={() => sourceProofText(current)}
        decorate={(issues) => {
          if (failsToDraw(issues)) throw new Error('drawing failed');
          drawn.push(issues);
        }}
        apply={(issue, replacement) => {
          if (current.slice(issue.from, issue.to) !== issue.text) return false;
          update(current.slice(0, issue.from) + replacement + current.slice(issue.to));
          return true;
        }}
        ref={handle}
      />
    );
  }
  render(<Editor />);
  return {
    drawn: () => drawn[drawn.length - 1].map((issue) => issue.text),
    text: () => current,
    type: (text: string) => act(() => setText(text)),
    /** Changes what the host reads without a new revision, as a document whose positions moved would. */
    changeQuietly: (text: string) => {
      current = text;
    },
    select: (index: number | null) => act(() => handle.current!.select(index, null)),
  };
}

const settle = () => act(async () => {
  await vi.advanceTimersByTimeAsync(900);
});

beforeEach(() => {
  useFakeTimersWithFrames();
  ask.mockReset();
  window.localStorage.clear();
});
afterEach(() => vi.useRealTimers());

describe('Proofreader checks', () => {
  it('checks the chapter as it opens, after its first frame and without the pause', async () => {
    ask.mockResolvedValue({ issues: [spelling('Teh cat', 'Teh')], limited: 0 });
    const editor = mountWith('Teh cat');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(ask).not.toHaveBeenCalled();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(32);
    });
    expect(ask.mock.calls).toEqual([['proofread', { text: 'Teh cat', language: 'en_GB' }]]);
    expect(editor.drawn()).toEqual(['Teh']);
  });

  it('asks once, 900 ms after the last of quick changes, and marks the issues in editor order', async () => {
    ask.mockImplementation(async (_cmd, args) => {
      const text = (args as { text: string }).text;
      return { issues: [spelling(text, 'sat', [], 'grammar'), spelling(text, 'Teh')], limited: 0 };
    });
    const editor = mountWith('Teh');
    editor.type('Teh ca');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(800);
    });
    editor.type('Teh cat sat');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(899);
    });
    expect(ask).not.toHaveBeenCalled();
    await settle();
    expect(ask.mock.calls).toEqual([['proofread', { text: 'Teh cat sat', language: 'en_GB' }]]);
    expect(editor.drawn()).toEqual(['Teh', 'sat']);
  });

  it('uses the stored language, skips blank text and answers a repeated text from its cache', async () => {
    window.localStorage.setItem('marlowen:proofreading', '{"language":"en_US"}');
    ask.mockResolvedValue({ issues: [], limited: 0 });
    const editor = mountWith(' \n\n\t ');
    await settle();
    expect(ask).not.toHaveBeenCalled();
    editor.type('Colour');
    await settle();
    editor.type('Colour!');
    await settle();
    editor.type('Colour');
    await settle();
    expect(ask.mock.calls.map(([, args]) => args)).toEqual([
      { text: 'Colour', language: 'en_US' },
      { text: 'Colour!', language: 'en_US' },
    ]);
  });

  it('shows nothing from a reply that arrives after the text changed, yet keeps it for the next check', async () => {
    let answer: (reply: unknown) => void = () => undefined;
    ask.mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    const editor = mountWith('Teh cat');
    await settle();
    editor.type('Teh cat sat');
    answer({ issues: [spelling('Teh cat', 'Teh')], limited: 0 });
    ask.mockResolvedValueOnce({ issues: [], limited: 0 });
    await settle();
    expect(editor.drawn()).toEqual([]);
    editor.type('Teh cat');
    await settle();
    expect(ask).toHaveBeenCalledTimes(2);
    expect(editor.drawn()).toEqual(['Teh']);
  });

  it('checks no further chunk once 500 issues are found', async () => {
    const text = ['a', 'b', 'c', 'd'].map((letter) => `${`${letter} `.repeat(3999)}\n`).join('');
    ask.mockImplementation(async (_cmd, args) => {
      const chunk = (args as { text: string }).text;
      const issues = Array.from({ length: 200 }, (_, i) => ({ ...spelling(chunk, chunk[0]), offset: 2 * i }));
      return { issues, limited: 1 };
    });
    const editor = mountWith(text);
    await settle();
    expect(ask).toHaveBeenCalledTimes(3);
    expect(editor.drawn()).toHaveLength(500);
  });
});

describe('Proofreader failures', () => {
  it.each([
    ['the core error text, without a prefix', 'a', 'The Mac proofreader took too long. Please try again.'],
    ['an unreadable reply', 'a', proofFailures.unreadableReply],
    ['a chapter of 150,001 units', 'a '.repeat(75_000) + 'a', proofFailures.chapterTooLong],
  ])('shows the notice for %s and its text in the failure view', async (_name, text, error) => {
    ask.mockImplementation(async () => {
      if (error === proofFailures.unreadableReply) return { limited: 0 };
      throw error;
    });
    const editor = mountWith(text);
    await settle();
    expect(editor.drawn()).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Spelling check unavailable · Details' }));
    const dialog = screen.getByRole('dialog', { name: 'Spelling and grammar' });
    expect(dialog.className).toBe('proof-popup');
    expect(screen.getByRole('alert').textContent).toBe(error);
    expect(screen.queryByText('Spelling check unavailable · Details')).toBeNull();
  });

  it('goes on checking after a check that threw', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    ask.mockImplementation(async (_cmd, args) => {
      const text = (args as { text: string }).text;
      return { issues: [spelling(text, 'Teh')], limited: 0 };
    });
    let failures = 1;
    const editor = mountWith('Teh cat', (issues) => issues.length > 0 && failures-- > 0);
    await settle();
    expect(editor.drawn()).toEqual([]);
    editor.type('Teh cat sat');
    await settle();
    expect(editor.drawn()).toEqual(['Teh']);
    expect(console.error).toHaveBeenCalledTimes(1);
  });

  it('"Try again" clears the failure and sends every chunk to the core again', async () => {
    ask.mockResolvedValueOnce({ issues: [spelling('Teh cat', 'Teh')] }).mockRejectedValueOnce('The proofreader returned no result.');
    const editor = mountWith('Teh cat');
    await settle();
    editor.type('Teh cat sat');
    await settle();
    editor.select(null);
    ask.mockResolvedValue({ issues: [] });
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.queryByText('Spelling check unavailable · Details')).toBeNull();
    await settle();
    editor.type('Teh cat');
    await settle();
    expect(ask.mock.calls.map(([, args]) => (args as { text: string }).text)).toEqual(['Teh cat', 'Teh cat sat', 'Teh cat sat', 'Teh cat']);
  });
});

describe('Proofreader popup', () => {
  const text = 'Teh cat sat on teh mat';

  async function checked(replacements: string[] = ['The', '']) {
    ask.mockResolvedValue({
      issues: [
        spelling(text, 'Teh', replacements),
        { ...spelling(text, 'sat', ['sits'], 'grammar'), message: 'Agreement.' },
        { ...spelling(text, 'teh', ['the']), offset: 15 },
      ],
    });
    const editor = mountWith(text);
    await settle();
    return editor;
  }

  it('shows the issue with its suggestions, and replaces from a button', async () => {
    const editor = await checked();
    editor.select(0);
    const dialog = screen.getByRole('dialog', { name: 'Spelling suggestion' });
    expect(dialog.querySelector('.proof-popup-heading')!.textContent).toBe('Spelling×');
    expect(dialog.querySelector('p')!.textContent).toBe('Teh · Possible spelling mistake.');
    expect(dialog.querySelector('q')!.textContent).toBe('Teh');
    const buttons = [...dialog.querySelectorAll('.proof-replacements button')].map((b) => [b.textContent, b.getAttribute('aria-label')]);
    expect(buttons).toEqual([['The', 'Replace with The'], ['Remove', 'Replace with nothing'], ['Ignore', null]]);
    await act(async () => {
      await vi.runOnlyPendingTimersAsync();
    });
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Close spelling and grammar' }));

    fireEvent.click(screen.getByRole('button', { name: 'Replace with The' }));
    expect(editor.text()).toBe('The cat sat on teh mat');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(editor.drawn()).toEqual([]);
    ask.mockClear();
    await settle();
    expect(ask).toHaveBeenCalledWith('proofread', { text: 'The cat sat on teh mat', language: 'en_GB' });
  });

  it('opens nothing on a mark, and replaces nothing, once the text has changed', async () => {
    const editor = await checked();
    editor.select(1);
    expect(screen.getByRole('dialog', { name: 'Grammar suggestion' })).toBeTruthy();
    editor.changeQuietly(`${text}!`);
    editor.select(0);
    expect(screen.queryByRole('dialog', { name: 'Spelling suggestion' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Replace with sits' }));
    expect(editor.text()).toBe(`${text}!`);
    expect(screen.queryByRole('dialog')).toBeNull();
    ask.mockClear();
    await settle();
    expect(ask).toHaveBeenCalledWith('proofread', { text: `${text}!`, language: 'en_GB' });
  });

  it('ignoring hides every issue of the same kind, text and message, in later checks too', async () => {
    const editor = await checked();
    editor.select(0);
    fireEvent.click(screen.getByRole('button', { name: 'Ignore' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(editor.drawn()).toEqual(['sat', 'teh']);
    editor.type(`${text} `);
    await settle();
    expect(editor.drawn()).toEqual(['sat', 'teh']);
  });

  it.each([
    ['Escape', () => fireEvent.keyDown(document, { key: 'Escape' })],
    ['a press outside', () => fireEvent.pointerDown(document.body)],
    ['a resize', () => fireEvent(window, new Event('resize'))],
    ['a scroll elsewhere', () => fireEvent.scroll(document.body)],
  ])('closes on %s', async (_name, dismiss) => {
    const editor = await checked();
    editor.select(0);
    fireEvent.pointerDown(screen.getByRole('dialog'));
    fireEvent.scroll(screen.getByRole('dialog'));
    expect(screen.getByRole('dialog')).toBeTruthy();
    act(dismiss);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
