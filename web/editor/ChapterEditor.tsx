import { useState } from 'react';
import { needsSourceMode } from './needsSourceMode';
import { RichChapterEditor } from './rich/RichChapterEditor';
import { SourceChapterEditor } from './source/SourceChapterEditor';
import type { ChapterEditorProps } from './types';

/** The chapter editor the workspace places: rich or source, decided once from the opening Markdown. */
export function ChapterEditor(props: ChapterEditorProps) {
  const [sourceMode] = useState(() => needsSourceMode(props.initialContent));
  return sourceMode ? <SourceChapterEditor {...props} /> : <RichChapterEditor {...props} />;
}
