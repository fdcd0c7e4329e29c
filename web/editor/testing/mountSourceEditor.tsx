import { act, render } from '@testing-library/react';
import { createRef } from 'react';
import type { ProofreaderProps } from '../proofreading/types';
import { SourceChapterEditor } from '../source/SourceChapterEditor';
import type { ChapterEditorHandle, ChapterEditorProps } from '../types';

/** A source editor with a proofreader that only records what the editor hands it. */
export function mountSourceEditor(props: Omit<ChapterEditorProps, 'proofreader' | 'ref'>) {
  const ref = createRef<ChapterEditorHandle>();
  const hosts: ProofreaderProps[] = [];
  const Proofreader = (host: ProofreaderProps) => {
    hosts.push(host);
    return null;
  };
  const view = render(<SourceChapterEditor {...props} proofreader={Proofreader} ref={ref} />);
  const area = view.container.querySelector('textarea')!;
  const host = () => hosts[hosts.length - 1];
  return { ...view, ref, area, host };
}

/** Runs a handle call inside act and hands back its answer. */
export function inAct<T>(call: () => T): T {
  let answer!: T;
  act(() => {
    answer = call();
  });
  return answer;
}
