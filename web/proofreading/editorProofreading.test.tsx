import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { ChapterEditor } from '../editor';
import { stubLayout } from '../editor/testing/layoutStubs';
import { invoke } from '../shell/bridge';
import { Proofreader } from './Proofreader';
import { useFakeTimersWithFrames } from '../editor/testing/fakeFrames';

vi.mock('../shell/bridge', () => ({ invoke: vi.fn() }));
const ask = vi.mocked(invoke);

const TABLE = '| a | b |\n|---|---|\n';

beforeAll(stubLayout);
beforeEach(() => {
  useFakeTimersWithFrames();
  ask.mockReset();
  ask.mockImplementation(async (_cmd, args) => {
    const text = (args as { text: string }).text;
    const offset = text.indexOf('Teh');
    const issues = offset < 0 ? [] : [{ offset, length: 3, text: 'Teh', kind: 'spelling', message: 'Possible spelling mistake.', replacements: ['The'] }];
    return { issues, limited: 0 };
  });
});
afterEach(() => vi.useRealTimers());

const settle = () => act(async () => {
  await vi.advanceTimersByTimeAsync(900);
});

// The writer's click on the drawn mark, as each mode receives it.
function clickMark(container: HTMLElement, source: boolean) {
  if (!source) {
    fireEvent.click(container.querySelector('[data-proof-index="0"]')!);
    return;
  }
  const area = container.querySelector('textarea')!;
  const at = area.value.indexOf('Teh') + 1;
  area.setSelectionRange(at, at);
  fireEvent.click(area);
}

describe('proofreading in the chapter editor', () => {
  it.each([
    ['rich', 'A cat.\n\nTeh mat.', false],
    ['source', `${TABLE}A cat.\n\nTeh mat.`, true],
  ])('%s mode marks an issue at its place and replaces it from the popup', async (_mode, initialContent, source) => {
    const onChange = vi.fn();
    const { container } = render(<ChapterEditor chapterId="b:c" initialContent={initialContent} onChange={onChange} proofreader={Proofreader} />);
    await settle();
    expect([...container.querySelectorAll('.proof-spelling')].map((mark) => mark.textContent)).toEqual(['Teh']);

    clickMark(container, source);
    fireEvent.click(screen.getByRole('button', { name: 'Replace with The' }));
    expect(onChange).toHaveBeenLastCalledWith(initialContent.replace('Teh', 'The'));
    await settle();
    expect(container.querySelectorAll('.proof-spelling')).toHaveLength(0);
  });
});
