import type { JSONContent } from '@tiptap/core';
import { MarkdownManager } from '@tiptap/markdown';
import { chapterMarked } from '../chapterLexer';
import { chapterMarkedOptions } from '../markdownOptions';
import { editorExtensions } from './editorExtensions';
import { marksOnce } from './marksOnce';

let reader: MarkdownManager | null = null;

// The reading of the Markdown `readChapter` gave last, until the rich editor showing it takes it.
let lastRead: { markdown: string; doc: JSONContent } | null = null;

// The editor's own Markdown reading, without an editor: its extensions, their readers, its lexer.
function chapterReader(): MarkdownManager {
  reader ??= new MarkdownManager({
    marked: chapterMarked({ ...chapterMarkedOptions }) as never,
    markedOptions: { ...chapterMarkedOptions },
    extensions: editorExtensions(),
  });
  return reader;
}

/**
 * The rich editor's document for a chapter's Markdown, as the editor reads it. A reading with no
 * block is an empty paragraph: the editor would otherwise take the Markdown for HTML.
 */
export function readChapter(markdown: string): JSONContent {
  if (lastRead?.markdown === markdown) return lastRead.doc;
  const { content } = chapterReader().parse(markdown);
  const doc = marksOnce({ type: 'doc', content: content?.length ? content : [{ type: 'paragraph' }] });
  lastRead = { markdown, doc };
  return doc;
}

/** The document `readChapter` read last for this Markdown, handed over once, or a fresh reading. */
export function takeChapterReading(markdown: string): JSONContent {
  const doc = readChapter(markdown);
  lastRead = null;
  return doc;
}
