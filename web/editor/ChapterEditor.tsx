import { useState } from 'react';
import { ChapterFailure } from './ChapterFailure';
import { needsSourceMode } from './needsSourceMode';
import { RichChapterEditor } from './rich/RichChapterEditor';
import { SourceChapterEditor } from './source/SourceChapterEditor';
import type { ChapterEditorProps } from './types';

const UNSHOWN_NOTICE = 'This chapter cannot be shown here. Its text is kept as it is, and the rest of the book can be used as usual.';

// Rich or source, decided once from the opening Markdown. A rich editor that fails to show the
// chapter gives way to the source editor, which shows the text as stored.
function ChosenEditor(props: ChapterEditorProps) {
  const [sourceMode] = useState(() => needsSourceMode(props.initialContent));
  const source = <SourceChapterEditor {...props} />;
  if (sourceMode) return source;
  return (
    <ChapterFailure fallback={source}>
      <RichChapterEditor {...props} />
    </ChapterFailure>
  );
}

/** The chapter editor the workspace places; a chapter that neither editor can show leaves a notice. */
export function ChapterEditor(props: ChapterEditorProps) {
  return (
    <ChapterFailure
      fallback={
        <p className="source-notice" role="alert">
          {UNSHOWN_NOTICE}
        </p>
      }
    >
      <ChosenEditor {...props} />
    </ChapterFailure>
  );
}
