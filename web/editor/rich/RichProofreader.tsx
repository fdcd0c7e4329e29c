import type { Editor } from '@tiptap/core';
import { useCallback, useMemo, useSyncExternalStore, type RefObject } from 'react';
import type { ProofreaderHandle, ProofreaderSlot } from '../proofreading/types';
import { richProofreaderHost } from './richProofreaderHost';

interface RichProofreaderProps {
  editor: Editor;
  Proofreader: ProofreaderSlot;
  handle: RefObject<ProofreaderHandle | null>;
}

/** Renders the proofreader beside the rich editor; only it re-renders when the document changes. */
export function RichProofreader({ editor, Proofreader, handle }: RichProofreaderProps) {
  const subscribe = useCallback(
    (notify: () => void) => {
      editor.on('update', notify);
      return () => {
        editor.off('update', notify);
      };
    },
    [editor],
  );
  const doc = useSyncExternalStore(subscribe, () => editor.state.doc);
  const host = useMemo(() => richProofreaderHost(editor), [editor]);
  return <Proofreader revision={doc} read={host.read} decorate={host.decorate} apply={host.apply} ref={handle} />;
}
