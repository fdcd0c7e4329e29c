import { useRef } from 'react';
import { needsSourceMode } from '../editor';

/**
 * Whether the chapter editor mounted under `editorKey` is the rich one. The editor chooses
 * once, from the Markdown it opens with, and keeps its choice while the writer edits; the
 * choice is therefore remembered per editor, not read again from today's text.
 */
export function useRichEditorOpen(editorKey: string, content: string): boolean {
  const opened = useRef<{ editorKey: string; rich: boolean } | null>(null);
  if (opened.current?.editorKey !== editorKey) opened.current = { editorKey, rich: !needsSourceMode(content) };
  return opened.current.rich;
}
