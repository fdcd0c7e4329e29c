import type { Extensions } from '@tiptap/core';
import { Markdown } from '@tiptap/markdown';
import { StarterKit } from '@tiptap/starter-kit';
import { chapterMarkedOptions } from '../markdownOptions';
import { HeadingMarkdown } from './extensions/headingMarkdown';
import { ParagraphMarkdown } from './extensions/paragraphMarkdown';

/** The rich editor's schema and Markdown reading and writing, shared by the editor and its tests. */
export function editorExtensions(): Extensions {
  return [
    StarterKit.configure({
      underline: false,
      trailingNode: false,
      // The kit's paragraph and heading are replaced by ones whose Markdown reads back unchanged.
      paragraph: false,
      heading: false,
      link: { openOnClick: false, autolink: false, linkOnPaste: false },
    }),
    ParagraphMarkdown,
    HeadingMarkdown,
    Markdown.configure({ markedOptions: { ...chapterMarkedOptions } }),
  ];
}
