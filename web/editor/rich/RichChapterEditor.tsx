import type { Editor } from '@tiptap/core';
import { useImperativeHandle, useLayoutEffect, useRef, useState } from 'react';
import type { ProofreaderHandle } from '../proofreading/types';
import type { ChapterEditorProps } from '../types';
import { createRichEditor } from './createRichEditor';
import { RichProofreader } from './RichProofreader';
import { richHandle } from './richHandle';

/** Formatted chapter text on a rich-text surface that reads and writes Markdown. */
export function RichChapterEditor(props: ChapterEditorProps) {
  // Handlers read the latest props; the editor itself never re-renders through React.
  const latestProps = useRef(props);
  latestProps.current = props;
  const mount = useRef<HTMLDivElement>(null);
  const editorRef = useRef<Editor | null>(null);
  const proofreader = useRef<ProofreaderHandle | null>(null);
  // Built as this first renders, while the page still stands as last laid out: the view measures
  // where it is each time it takes a state, and a measurement after the new workspace is in the
  // page would lay all of it out once more before its first frame.
  const [built] = useState(() => createRichEditor(latestProps, proofreader));
  const [editor, setEditor] = useState<Editor | null>(null);

  useLayoutEffect(() => {
    mount.current!.append(built.view.dom);
    editorRef.current = built;
    setEditor(built);
    return () => {
      editorRef.current = null;
      built.destroy();
    };
  }, [built]);

  useImperativeHandle(props.ref, () => richHandle(() => editorRef.current, latestProps), []);

  const Proofreader = props.proofreader;
  return (
    <>
      <div ref={mount} />
      {editor && Proofreader ? <RichProofreader editor={editor} Proofreader={Proofreader} handle={proofreader} /> : null}
    </>
  );
}
