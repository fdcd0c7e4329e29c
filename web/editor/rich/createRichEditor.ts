import { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import type { RefObject } from 'react';
import type { ProofreaderHandle } from '../proofreading/types';
import type { ChapterEditorProps } from '../types';
import { chapterMarkdownWriter } from './chapterMarkdown';
import { takeChapterReading } from './chapterReading';
import { clampCursor, readCursor, storeCursor } from './cursorMemory';
import { editorExtensions } from './editorExtensions';
import { AskShortcut } from './extensions/askShortcut';
import { ChapterStartKey } from './extensions/chapterStartKey';
import { FeedbackHighlight, feedbackHighlightRange } from './extensions/feedbackHighlight';
import { Proofreading } from './extensions/proofreading';
import { RichPaste } from './extensions/richPaste';
import { passageText } from './passageText';
import { askAboutSelection } from './richHandle';
import { numberedAsShown } from './numberedAsShown';
import { visibleText } from './visibleText';

const SURFACE_ATTRIBUTES = {
  class: 'prose rich-prose',
  role: 'textbox',
  'aria-label': 'Chapter text',
  'aria-multiline': 'true',
  spellcheck: 'false',
  autocorrect: 'off',
  autocapitalize: 'off',
};

function reportChange(editor: Editor, markdown: (editor: Editor) => string, props: ChapterEditorProps): void {
  props.onChange?.(markdown(editor));
  const range = feedbackHighlightRange(editor.state);
  props.onFeedbackChange?.(range ? { ...range, text: passageText(editor.state.doc, range.from, range.to) } : null);
}

function selectClickedIssue(event: Event, proofreader: RefObject<ProofreaderHandle | null>): void {
  const target = event.target instanceof Element ? event.target.closest('[data-proof-index]') : null;
  if (target) proofreader.current?.select(Number(target.getAttribute('data-proof-index')), target.getBoundingClientRect());
}

function restoreCursor(editor: Editor, chapterId: string): void {
  const stored = readCursor(chapterId);
  if (!stored) {
    editor.commands.focus('end', { scrollIntoView: false });
    return;
  }
  const { doc } = editor.state;
  const { from, to } = clampCursor(stored, doc.content.size);
  editor.view.dispatch(editor.state.tr.setSelection(TextSelection.between(doc.resolve(from), doc.resolve(to))));
  editor.commands.focus(null, { scrollIntoView: false });
}

/**
 * Creates the rich editor in an element of its own, not yet on the page, restores the chapter's
 * cursor and asks for the focus, which it takes once the element is placed.
 */
export function createRichEditor(
  props: RefObject<ChapterEditorProps>,
  proofreader: RefObject<ProofreaderHandle | null>,
): Editor {
  const { chapterId, initialContent } = props.current;
  // The whole chapter after every change, rewriting only the blocks that changed.
  const markdown = chapterMarkdownWriter();
  const editor: Editor = new Editor({
    element: document.createElement('div'),
    extensions: [
      ...editorExtensions(),
      FeedbackHighlight,
      Proofreading,
      RichPaste,
      AskShortcut.configure({ ask: () => askAboutSelection(editor, props.current, 'ask') }),
      ChapterStartKey,
    ],
    // The reading the mode decision checked, when it read this Markdown.
    content: takeChapterReading(initialContent),
    editorProps: {
      attributes: SURFACE_ATTRIBUTES,
      // Copy and cut put the selection's text as the writer sees it on the clipboard as its plain
      // text; its formatting goes as the clipboard's HTML.
      transformCopied: (slice, view) => numberedAsShown(slice, view.state.selection.$from),
      clipboardTextSerializer: (slice) => visibleText(slice),
      handleDOMEvents: {
        click: (_view, event) => {
          selectClickedIssue(event, proofreader);
          return false;
        },
      },
    },
    onUpdate: ({ editor: changed }) => reportChange(changed, markdown, props.current),
    onSelectionUpdate: ({ editor: moved }) => storeCursor(chapterId, moved.state.selection),
  });
  restoreCursor(editor, chapterId);
  return editor;
}
