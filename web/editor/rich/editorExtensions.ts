import type { Extensions } from '@tiptap/core';
import { Markdown } from '@tiptap/markdown';
import { StarterKit } from '@tiptap/starter-kit';
import { chapterMarkedOptions } from '../markdownOptions';
import { HeadingMarkdown } from './extensions/headingMarkdown';
import { ListItemMarkdown } from './extensions/listItemMarkdown';
import { OrderedListMarkdown } from './extensions/orderedListMarkdown';
import { ParagraphMarkdown } from './extensions/paragraphMarkdown';

/** The rich editor's schema and Markdown reading and writing, shared by the editor and its tests. */
export function editorExtensions(): Extensions {
  return [
    StarterKit.configure({
      underline: false,
      trailingNode: false,
      // The kit's paragraph, heading, ordered list and list item are replaced by ones whose
      // Markdown reads back unchanged.
      paragraph: false,
      heading: false,
      orderedList: false,
      listItem: false,
      link: { openOnClick: false, autolink: false, linkOnPaste: false },
    }),
    ParagraphMarkdown,
    HeadingMarkdown,
    OrderedListMarkdown,
    ListItemMarkdown,
    Markdown.configure({ markedOptions: { ...chapterMarkedOptions } }),
  ];
}
