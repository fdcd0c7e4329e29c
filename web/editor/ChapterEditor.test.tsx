import { render } from '@testing-library/react';
import { createRef, type ReactNode } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { ChapterEditor } from './ChapterEditor';
import { stubLayout } from './testing/layoutStubs';
import type { ChapterEditorHandle } from './types';

// Which editors fail as they render, for the test under way.
const failing = vi.hoisted(() => ({ rich: false, source: false }));
// The editor, failing as it renders while `fails` says so.
const failingWhen = vi.hoisted(
  () =>
    <P extends object>(Editor: (props: P) => ReactNode, fails: () => boolean) =>
    (props: P) => {
      if (fails()) throw new RangeError('Maximum call stack size exceeded.');
      return <Editor {...props} />;
    },
);

vi.mock('./rich/RichChapterEditor', async (load) => {
  const { RichChapterEditor } = await load<typeof import('./rich/RichChapterEditor')>();
  return { RichChapterEditor: failingWhen(RichChapterEditor, () => failing.rich) };
});
vi.mock('./source/SourceChapterEditor', async (load) => {
  const { SourceChapterEditor } = await load<typeof import('./source/SourceChapterEditor')>();
  return { SourceChapterEditor: failingWhen(SourceChapterEditor, () => failing.source) };
});

beforeAll(stubLayout);
beforeEach(() => {
  Object.assign(failing, { rich: false, source: false });
  // React reports every failure a boundary catches.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

function open(initialContent: string) {
  const onChange = vi.fn();
  const ref = createRef<ChapterEditorHandle>();
  const { container } = render(<ChapterEditor chapterId="book:chapter" initialContent={initialContent} onChange={onChange} ref={ref} />);
  return { container, onChange, ref, area: container.querySelector('textarea') };
}

describe('a chapter that cannot be shown as it is', () => {
  it.each([
    ['8,000 nested quotes', `${'>'.repeat(8000)} deep`],
    ['one line of 4,000 nested list items', `${'- '.repeat(4000)}deep`],
    ['20,000 emphasis marks never closed', '*a '.repeat(20000)],
  ])('opens %s in the source editor with its text as stored', (_name, markdown) => {
    const { container, area, onChange } = open(markdown);
    expect(container.querySelector('.ProseMirror')).toBeNull();
    expect(area?.value).toBe(markdown);
    expect(onChange).not.toHaveBeenCalled();
  });

  it("opens in the source editor when the rich editor fails, and its handle is the source editor's", () => {
    failing.rich = true;
    const { area, onChange, ref } = open('Plain *prose*.');
    expect(area?.value).toBe('Plain *prose*.');
    ref.current?.focus();
    expect(document.activeElement).toBe(area);
    expect(onChange).not.toHaveBeenCalled();
  });

  it('leaves a notice in its place when neither editor can show it', () => {
    Object.assign(failing, { rich: true, source: true });
    const { container, onChange } = open('Plain *prose*.');
    expect(container.querySelector('[role="alert"]')?.textContent).toBe(
      'This chapter cannot be shown here. Its text is kept as it is, and the rest of the book can be used as usual.',
    );
    expect(container.querySelector('textarea, .ProseMirror')).toBeNull();
    expect(onChange).not.toHaveBeenCalled();
  });
});
