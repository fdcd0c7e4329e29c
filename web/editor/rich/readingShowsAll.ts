import type { JSONContent } from '@tiptap/core';
import { chapterHtml } from '../chapterLexer';
import { documentShape } from './documentShape';
import { renderedShape } from './renderedShape';

/**
 * Whether the rich editor's reading of a chapter shows all of it: the same blocks, text and marks
 * as the chapter's Markdown rendered by marked, as every other reader of Markdown shows it.
 */
export function readingShowsAll(markdown: string, doc: JSONContent): boolean {
  return renderedShape(chapterHtml(markdown)) === documentShape(doc);
}
