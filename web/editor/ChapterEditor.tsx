import { useLayoutEffect, useState } from 'react';
import { needsSourceMode } from './needsSourceMode';
import { recordDuration } from './openingTimes';
import { RichChapterEditor } from './rich/RichChapterEditor';
import { SourceChapterEditor } from './source/SourceChapterEditor';
import type { ChapterEditorProps } from './types';

/** The chapter editor the workspace places: rich or source, decided once from the opening Markdown. */
export function ChapterEditor(props: ChapterEditorProps) {
  const [opening] = useState(() => ({ start: performance.now(), sourceMode: needsSourceMode(props.initialContent) }));
  // The chosen editor has been built by now: its own layout effect runs before this one.
  useLayoutEffect(() => recordDuration('chapter opening', opening.start), [opening]);
  return opening.sourceMode ? <SourceChapterEditor {...props} /> : <RichChapterEditor {...props} />;
}
