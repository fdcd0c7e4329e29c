import { Editor } from '@tiptap/core';
import { act, fireEvent, render } from '@testing-library/react';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import type { ProofIssue, ProofreaderProps } from '../proofreading/types';
import { stubLayout } from '../testing/layoutStubs';
import { RichChapterEditor } from './RichChapterEditor';

const issue = (from: number, text: string, kind: ProofIssue['kind'] = 'spelling'): ProofIssue => ({
  offset: 0, length: text.length, text, kind, message: '', replacements: [], from, to: from + text.length,
});

function mount(initialContent: string) {
  const hosts: ProofreaderProps[] = [];
  const select = vi.fn();
  const Proofreader = (props: ProofreaderProps) => {
    hosts.push(props);
    if (props.ref && typeof props.ref === 'object') props.ref.current = { select };
    return null;
  };
  const { container } = render(<RichChapterEditor chapterId="b:c" initialContent={initialContent} proofreader={Proofreader} />);
  const surface = container.querySelector('.ProseMirror') as HTMLElement & { editor: Editor };
  return { surface, editor: surface.editor, host: () => hosts[hosts.length - 1], renders: () => hosts.length, select };
}

beforeAll(stubLayout);

describe('rich editor proofreading host', () => {
  it('reads the text with positions, skipping code blocks', () => {
    const { host } = mount('abc\n\n```\ncode\n```\n\ndef');
    expect(host().read()).toEqual({ text: 'abc\n\ndef', positions: [1, 2, 3, -1, -1, 12, 13, 14] });
  });

  it('draws issues inside the document, selects a clicked one and clears them when the text changes', () => {
    const { surface, editor, host, select } = mount('Teh cat sat');
    host().decorate([issue(1, 'Teh'), issue(9, 'sat', 'grammar'), issue(11, 'beyond')]);
    const marks = [...surface.querySelectorAll('[data-proof-index]')].map((m) => `${m.className}:${m.getAttribute('data-proof-index')}`);
    expect(marks).toEqual(['proof-spelling:0', 'proof-grammar:1']);

    fireEvent.click(surface.querySelector('[data-proof-index="1"]')!);
    expect(select).toHaveBeenCalledWith(1, expect.anything());

    editor.commands.insertContentAt(5, 'x');
    expect(surface.querySelectorAll('[data-proof-index]')).toHaveLength(0);
  });

  it('replaces an issue only while its text is unchanged, and hands over a new revision', () => {
    const { editor, host, renders } = mount('Teh cat');
    const before = renders();
    expect(host().apply(issue(1, 'Tah'), 'The')).toBe(false);
    let applied = false;
    act(() => {
      applied = host().apply(issue(1, 'Teh'), 'The');
    });
    expect(applied).toBe(true);
    expect(editor.getMarkdown()).toBe('The cat');
    expect(renders()).toBe(before + 1);
    expect(host().revision).toBe(editor.state.doc);
  });
});
