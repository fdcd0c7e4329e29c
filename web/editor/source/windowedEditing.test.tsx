import { act, fireEvent } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ProofIssue, ProofreaderProps } from '../proofreading/types';
import { inAct, mountSourceEditor } from '../testing/mountSourceEditor';
import type { PassageSelection } from '../types';
import { LARGE_CHAPTER } from './largeChapter';
import { WINDOW_LENGTH } from './sourceWindow';

// A long chapter checked against a plain string: every change the editor reports must be the
// model's whole text, whatever part of it the text area holds.

const PAIR = '\u{1F40B}';
const isHigh = (code: number) => code >= 0xd800 && code <= 0xdbff;
const isLow = (code: number) => code >= 0xdc00 && code <= 0xdfff;

// Numbered lines, so every window's text stands once in the chapter; long lines with no line end
// and surrogate pairs among them.
function longChapter(): string {
  const lines: string[] = [];
  let length = 0;
  for (let i = 0; length < LARGE_CHAPTER + 120_000; i += 1) {
    const line =
      i % 97 === 5
        ? `Long ${i} ${'wide sea '.repeat(900)}\n`
        : i % 11 === 0
          ? `Whale ${i} ${PAIR}${PAIR}${PAIR} swam.\n`
          : `Line ${i}, and the sea was calm.\n\n`;
    lines.push(line);
    length += line.length;
  }
  return lines.join('');
}

function seeded(seed: number) {
  let state = seed;
  return (n: number) => {
    state = (state * 1103515245 + 12345) % 2 ** 31;
    // The high bits: the low ones of this generator repeat with a short period.
    return Math.floor((state / 2 ** 31) * n);
  };
}

interface ModelEntry {
  before: string;
  after: string;
}

function mount(text: string) {
  const onChange = vi.fn();
  const onFeedback = vi.fn();
  const onFeedbackChange = vi.fn();
  const view = mountSourceEditor({ chapterId: 'b:c', initialContent: text, onChange, onFeedback, onFeedbackChange });
  return { ...view, onChange, onFeedback, onFeedbackChange };
}

// Where the text area's text starts in the chapter, as the proofreader is told.
const windowStart = (host: ProofreaderProps) => host.read().positions[0] ?? 0;

// Keeps an offset of the text area off the middle of a surrogate pair.
function offPair(value: string, offset: number): number {
  return offset > 0 && isHigh(value.charCodeAt(offset - 1)) && isLow(value.charCodeAt(offset)) ? offset - 1 : offset;
}

const SNIPPETS = ['a', 'The ', '\n', PAIR, 'é', ' ', 'word\n\n', `${PAIR}x`, ''];

afterEach(() => vi.restoreAllMocks());

// Hundreds of generated steps on a chapter of megabytes: their time follows the machine's load,
// so the bound only catches a hang.
const GENERATED_RUN_TIMEOUT = 600_000;

describe('a chapter shown a window at a time', () => {
  it('opens with a bounded window and the notice of its own', () => {
    const text = longChapter();
    const { area, container, onChange } = mount(text);
    expect(area.value.length).toBeLessThan(WINDOW_LENGTH + 5000);
    expect(text.startsWith(area.value)).toBe(true);
    expect(container.querySelector('.source-notice')!.textContent).toBe(
      'This chapter is too long to show with its formatting. Its Markdown is shown here a part at a time, so you can keep editing without losing it.',
    );
    expect(area.getAttribute('aria-label')).toBe('Chapter text');
    expect(onChange).not.toHaveBeenCalled();
  });

  it('reports every edit, move, replacement, undo and redo as the model\u2019s whole text', () => {
    const initial = longChapter();
    let model = initial;
    const editor = mount(model);
    const { area, ref, host, onChange, onFeedback, onFeedbackChange } = editor;
    const random = seeded(20261217);
    const undo: ModelEntry[] = [];
    const redo: ModelEntry[] = [];
    area.focus();
    // A place in the text area, most often near one of its edges.
    const place = () => {
      const { length } = area.value;
      const pick = random(5);
      const at = pick < 2 ? random(60) : pick < 4 ? length - random(60) : random(length + 1);
      return offPair(area.value, Math.max(0, Math.min(length, at)));
    };
    const recordReplacement = (before: string, after: string) => {
      undo.push({ before, after });
      redo.length = 0;
    };
    // The page scrolls: its scroll position follows the writer's wheel and the editor's moves.
    let pageTop = 0;
    Object.defineProperty(document.documentElement, 'scrollTop', {
      configurable: true,
      get: () => pageTop,
      set: (top: number) => {
        pageTop = top;
      },
    });
    const scrollTowards = (forward: boolean) => {
      pageTop += forward ? 500 : -500;
      const box = forward ? { top: -90_000, bottom: 100 } : { top: -100, bottom: 90_000 };
      vi.spyOn(area, 'getBoundingClientRect').mockReturnValue({ ...box, left: 0, right: 600, width: 600, height: box.bottom - box.top, x: 0, y: box.top, toJSON: () => box });
      act(() => {
        window.dispatchEvent(new Event('scroll'));
      });
      vi.restoreAllMocks();
    };

    const operations: Array<[number, () => void]> = [
      [
        5,
        () => {
          const start = windowStart(host());
          const a = place();
          const b = offPair(area.value, Math.min(area.value.length, a + random(3) * random(12)));
          const inserted = SNIPPETS[random(SNIPPETS.length)];
          const value = area.value.slice(0, a) + inserted + area.value.slice(b);
          fireEvent.change(area, { target: { value } });
          area.setSelectionRange(a + inserted.length, a + inserted.length);
          model = model.slice(0, start + a) + inserted + model.slice(start + b);
        },
      ],
      [
        3,
        () => {
          const forward = random(2) === 0;
          const caret = forward ? area.value.length - random(3000) : random(3000);
          const other = offPair(area.value, Math.max(0, Math.min(area.value.length, caret + random(200) - 100)));
          const from = Math.min(offPair(area.value, caret), other);
          const to = Math.max(offPair(area.value, caret), other);
          area.setSelectionRange(from, to);
          const selected = [windowStart(host()) + from, windowStart(host()) + to];
          const keys = forward ? ['ArrowDown', 'ArrowRight', 'PageDown'] : ['ArrowUp', 'ArrowLeft', 'PageUp'];
          fireEvent.keyDown(area, { key: keys[random(3)] });
          const start = windowStart(host());
          expect([start + area.selectionStart, start + area.selectionEnd]).toEqual(selected);
        },
      ],
      [2, () => scrollTowards(random(2) === 0)],
      [
        1,
        () => {
          const toEnd = random(2) === 0;
          fireEvent.keyDown(area, { key: toEnd ? 'End' : 'Home', ctrlKey: true });
          const start = windowStart(host());
          expect(toEnd ? start + area.value.length : start).toBe(toEnd ? model.length : 0);
        },
      ],
      [
        2,
        () => {
          const start = windowStart(host());
          // Now and then an issue outside the window, as a check of an earlier window found it.
          const from = random(4) === 0 ? random(model.length - 100) : start + place();
          const to = Math.min(model.length, from + 1 + random(8));
          const text = model.slice(from, to);
          const stale = random(8) === 0;
          const issue: ProofIssue = {
            offset: 0, length: to - from, text: stale ? `${text}?` : text, kind: 'spelling', message: 'Check this.', replacements: [], from, to,
          };
          if (isLow(model.charCodeAt(from)) || isHigh(model.charCodeAt(to - 1))) return;
          const replacement = SNIPPETS[random(SNIPPETS.length)];
          expect(inAct(() => host().apply(issue, replacement))).toBe(!stale);
          if (stale) return;
          const before = model;
          model = model.slice(0, from) + replacement + model.slice(to);
          recordReplacement(before, model);
        },
      ],
      [
        2,
        () => {
          const start = windowStart(host());
          const a = place();
          const b = offPair(area.value, Math.min(area.value.length, a + 20 + random(200)));
          area.setSelectionRange(a, b);
          const asked = inAct(() => ref.current!.selectionAction('ask'));
          const text = model.slice(start + a, start + b);
          expect(asked).toBe(text.trim() !== '');
          if (!asked) return;
          const selection: PassageSelection = { from: start + a, to: start + b, text };
          expect(onFeedback).toHaveBeenLastCalledWith(selection, 'ask');
          const layout = text.replace(/ +/g, '\n');
          expect(inAct(() => ref.current!.applyLayout(selection, layout))).toBe(true);
          const before = model;
          model = model.slice(0, start + a) + layout + model.slice(start + b);
          recordReplacement(before, model);
        },
      ],
      [
        2,
        () => {
          const again = random(2) === 0;
          const [from, to] = again ? [redo, undo] : [undo, redo];
          const entry = from.at(-1);
          const matches = entry !== undefined && (again ? entry.before : entry.after) === model;
          const notPrevented = fireEvent.keyDown(area, { key: again ? 'Z' : 'z', ctrlKey: true, shiftKey: again });
          expect(notPrevented).toBe(!matches);
          if (!matches) return;
          to.push(from.pop()!);
          model = again ? entry.after : entry.before;
        },
      ],
    ];
    const total = operations.reduce((sum, [weight]) => sum + weight, 0);

    for (let step = 0; step < 600; step += 1) {
      let pick = random(total);
      const [, operation] = operations.find(([weight]) => (pick -= weight) < 0)!;
      operation();

      const reported = onChange.mock.calls.at(-1)?.[0] ?? initial;
      expect(reported.length).toBe(model.length);
      expect(reported === model, `step ${step}`).toBe(true);
      const start = windowStart(host());
      const end = start + area.value.length;
      expect(model.slice(start, end) === area.value, `window at step ${step}`).toBe(true);
      for (const cut of [start, end]) expect(isHigh(model.charCodeAt(cut - 1)) && isLow(model.charCodeAt(cut))).toBe(false);
      const highlight = onFeedbackChange.mock.calls.at(-1)?.[0] as PassageSelection | null | undefined;
      if (highlight) expect(highlight.text).toBe(model.slice(highlight.from, highlight.to));
    }
  }, GENERATED_RUN_TIMEOUT);
});
