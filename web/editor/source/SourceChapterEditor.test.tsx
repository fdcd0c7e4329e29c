import { act, fireEvent, render } from '@testing-library/react';
import { createRef } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { ProofIssue, ProofreaderProps } from '../proofreading/types';
import type { ChapterEditorHandle, ChapterEditorProps } from '../types';
import { inAct, mountSourceEditor } from '../testing/mountSourceEditor';
import { SourceChapterEditor } from './SourceChapterEditor';

const TABLE = '| a | b |\n|---|---|\n';

function mount(overrides: Partial<ChapterEditorProps> = {}) {
  const onChange = vi.fn();
  const onFeedbackChange = vi.fn();
  const view = mountSourceEditor({ chapterId: 'b:c', initialContent: `${TABLE}Teh cat sat.`, onChange, onFeedbackChange, ...overrides });
  return { ...view, onChange, onFeedbackChange };
}

const issue = (from: number, text: string, kind: ProofIssue['kind'] = 'spelling'): ProofIssue => ({
  offset: from, length: text.length, text, kind, message: 'Check this.', replacements: [], from, to: from + text.length,
});

const typeText = (area: HTMLTextAreaElement, value: string) => fireEvent.change(area, { target: { value } });
const press = (area: HTMLTextAreaElement, init: KeyboardEventInit) => fireEvent.keyDown(area, init);
const at = TABLE.length;

describe('SourceChapterEditor', () => {
  it('shows the notice and the text, and reports typing', () => {
    const { container, area, onChange, onFeedbackChange } = mount();
    expect(container.querySelector('.source-notice')!.textContent).toBe(
      'This chapter contains formatting Marlowen cannot display yet. Its Markdown is shown here so you can keep editing without losing it.',
    );
    expect(area.className).toBe('prose source-prose');
    typeText(area, `${area.value}!`);
    expect(onChange).toHaveBeenLastCalledWith(`${TABLE}Teh cat sat.!`);
    expect(onFeedbackChange).toHaveBeenLastCalledWith(null);
  });

  it('undoes and redoes a correction with its own stack, until the writer types', () => {
    const { area, host } = mount();
    expect(inAct(() => host().apply(issue(at, 'Teh'), 'The'))).toBe(true);
    expect(area.value).toBe(`${TABLE}The cat sat.`);

    expect(press(area, { key: 'z', ctrlKey: true })).toBe(false);
    expect(area.value).toBe(`${TABLE}Teh cat sat.`);
    expect(press(area, { key: 'Z', metaKey: true, shiftKey: true })).toBe(false);
    expect(area.value).toBe(`${TABLE}The cat sat.`);
    press(area, { key: 'z', ctrlKey: true });
    expect(press(area, { key: 'y', ctrlKey: true })).toBe(false);
    expect(area.value).toBe(`${TABLE}The cat sat.`);

    typeText(area, `${area.value}!`);
    expect(press(area, { key: 'z', ctrlKey: true })).toBe(true);
    expect(press(area, { key: 'z', ctrlKey: true, altKey: true })).toBe(true);
    expect(area.value).toBe(`${TABLE}The cat sat.!`);
  });

  it('keeps the caret where a correction, its undo and its redo changed the text', () => {
    const { area, host } = mount();
    const caret = () => [area.selectionStart, area.selectionEnd];
    inAct(() => host().apply(issue(at + 4, 'cat'), 'kitten'));
    expect(area.value).toBe(`${TABLE}Teh kitten sat.`);
    expect(caret()).toEqual([at + 10, at + 10]);
    press(area, { key: 'z', ctrlKey: true });
    expect(caret()).toEqual([at + 7, at + 7]);
    press(area, { key: 'z', ctrlKey: true, shiftKey: true });
    expect(caret()).toEqual([at + 10, at + 10]);

    inAct(() => host().apply(issue(at + 11, 'sat'), ''));
    expect(caret()).toEqual([at + 11, at + 11]);
    press(area, { key: 'z', metaKey: true });
    expect(area.value).toBe(`${TABLE}Teh kitten sat.`);
    expect(caret()).toEqual([at + 14, at + 14]);
  });

  it('refuses a correction whose text has changed', () => {
    const { area, host, onChange } = mount();
    expect(host().apply(issue(at, 'cat'), 'dog')).toBe(false);
    expect(area.value).toBe(`${TABLE}Teh cat sat.`);
    expect(onChange).not.toHaveBeenCalled();
  });

  it('draws overlapping issues once and skips one whose text was edited away', () => {
    const { container, area, host } = mount();
    act(() => host().decorate([issue(at, 'Teh'), issue(at + 1, 'eh c', 'grammar'), issue(at + 8, 'sat')]));
    const spans = () => [...container.querySelectorAll('.source-highlight-layer span')].map((s) => `${s.className}:${s.textContent}`);
    expect(spans()).toEqual(['proof-spelling:Teh', 'proof-spelling:sat']);
    typeText(area, `${TABLE}Teh cat sits.`);
    expect(spans()).toEqual(['proof-spelling:Teh']);
  });

  it('highlights the asked-about passage, follows edits before it and drops it when deleted', () => {
    const onFeedback = vi.fn();
    const { container, ref, area, onFeedbackChange } = mount({ onFeedback });
    area.setSelectionRange(at + 4, at + 7);
    expect(inAct(() => ref.current!.selectionAction('ask'))).toBe(true);
    expect(onFeedback).toHaveBeenCalledWith({ from: at + 4, to: at + 7, text: 'cat' }, 'ask');
    expect(container.querySelector('mark')!.textContent).toBe('cat');

    typeText(area, `${TABLE}Oh, teh cat sat.`);
    expect(onFeedbackChange).toHaveBeenLastCalledWith({ from: at + 8, to: at + 11, text: 'cat' });
    typeText(area, `${TABLE}Oh, teh  sat.`);
    expect(onFeedbackChange).toHaveBeenLastCalledWith(null);
    expect(container.querySelector('mark')).toBeNull();
  });

  it('refuses to ask about a blank selection', () => {
    const onFeedback = vi.fn();
    const { ref, area } = mount({ onFeedback, initialContent: `${TABLE}a   b` });
    area.setSelectionRange(at + 1, at + 4);
    expect(ref.current!.selectionAction('ask')).toBe(false);
    expect(press(area, { key: 'Enter', ctrlKey: true, shiftKey: true })).toBe(true);
    expect(onFeedback).not.toHaveBeenCalled();
  });

  it('applies a layout over the unchanged passage and refuses one after an edit', () => {
    const onFeedback = vi.fn();
    const text = `${TABLE}One two. Three four.`;
    const first = mount({ onFeedback, initialContent: text });
    first.area.setSelectionRange(at, text.length);
    inAct(() => first.ref.current!.selectionAction('ask'));
    const passage = { from: at, to: text.length, text: 'One two. Three four.' };
    expect(inAct(() => first.ref.current!.applyLayout(passage, 'One two.\n\nThree four.'))).toBe(true);
    expect(first.area.value).toBe(`${TABLE}One two.\n\nThree four.`);
    expect(first.onFeedbackChange).toHaveBeenLastCalledWith(null);
    expect(press(first.area, { key: 'z', metaKey: true })).toBe(false);
    expect(first.area.value).toBe(text);
    first.unmount();

    const second = mount({ onFeedback, initialContent: text });
    second.area.setSelectionRange(at, text.length);
    inAct(() => second.ref.current!.selectionAction('ask'));
    typeText(second.area, `${TABLE}One too. Three four.`);
    expect(second.ref.current!.applyLayout(passage, 'One two.\n\nThree four.')).toBe(false);
    expect(second.area.value).toBe(`${TABLE}One too. Three four.`);
  });

  it('selects the clicked issue under a collapsed caret', () => {
    const select = vi.fn();
    const ref = createRef<ChapterEditorHandle>();
    let host: ProofreaderProps | undefined;
    const Proofreader = (props: ProofreaderProps) => {
      host = props;
      if (props.ref && typeof props.ref === 'object') props.ref.current = { select };
      return null;
    };
    const { container } = render(<SourceChapterEditor chapterId="b:c" initialContent={`${TABLE}Teh cat`} proofreader={Proofreader} ref={ref} />);
    const area = container.querySelector('textarea')!;
    act(() => host!.decorate([issue(at + 4, 'cat')]));
    area.setSelectionRange(at + 5, at + 5);
    fireEvent.click(area, { clientX: 30, clientY: 40 });
    expect(select).toHaveBeenCalledWith(0, expect.objectContaining({ left: 30, top: 40, width: 0, height: 0 }));
    area.setSelectionRange(at + 1, at + 1);
    fireEvent.click(area);
    expect(select).toHaveBeenCalledTimes(1);
  });
});
