import type { Extensions } from '@tiptap/core';
import { Markdown } from '@tiptap/markdown';
import { StarterKit } from '@tiptap/starter-kit';
import { chapterMarkedOptions } from '../markdownOptions';
import { ParagraphMarkdown } from './extensions/paragraphMarkdown';

/** The rich editor's schema and Markdown reading and writing, shared by the editor and its tests. */
export function editorExtensions(): Extensions {
  return [
    StarterKit.configure({
      underline: false,
      trailingNode: false,
      // The kit's own paragraph is replaced by one whose Markdown keeps escaped line starts.
      paragraph: false,
      link: { openOnClick: false, autolink: false, linkOnPaste: false },
    }),
    ParagraphMarkdown,
    Markdown.configure({ markedOptions: { ...chapterMarkedOptions } }),
  ];
}
