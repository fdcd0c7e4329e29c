import type { Extensions } from '@tiptap/core';
import { Markdown } from '@tiptap/markdown';
import { StarterKit } from '@tiptap/starter-kit';
import { chapterMarked } from '../chapterLexer';
import { chapterMarkedOptions } from '../markdownOptions';
import { BlockquoteMarkdown } from './extensions/blockquoteMarkdown';
import { BulletListMarkdown } from './extensions/bulletListMarkdown';
import { CodeBlockMarkdown } from './extensions/codeBlockMarkdown';
import { HeadingMarkdown } from './extensions/headingMarkdown';
import { LineFeedBreaks } from './extensions/lineFeedBreaks';
import { ListItemMarkdown } from './extensions/listItemMarkdown';
import { OrderedListMarkdown } from './extensions/orderedListMarkdown';
import { ParagraphMarkdown } from './extensions/paragraphMarkdown';

/** The rich editor's schema and Markdown reading and writing, shared by the editor and its tests. */
export function editorExtensions(): Extensions {
  return [
    StarterKit.configure({
      underline: false,
      trailingNode: false,
      // The kit's text blocks, lists and code block are replaced by ones whose Markdown reads
      // back unchanged.
      paragraph: false,
      blockquote: false,
      heading: false,
      bulletList: false,
      orderedList: false,
      listItem: false,
      codeBlock: false,
      link: { openOnClick: false, autolink: false, linkOnPaste: false },
    }),
    ParagraphMarkdown,
    HeadingMarkdown,
    BlockquoteMarkdown,
    BulletListMarkdown,
    CodeBlockMarkdown,
    OrderedListMarkdown,
    ListItemMarkdown,
    LineFeedBreaks,
    // An instance of its own: the extension registers its tokenizers on the instance it reads with.
    Markdown.configure({ marked: chapterMarked({ ...chapterMarkedOptions }), markedOptions: { ...chapterMarkedOptions } }),
  ];
}
