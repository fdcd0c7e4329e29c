import { decodeTextFile } from './decodeTextFile';
import { importFailures } from './importFailures';
import { wordToMarkdown } from './wordToMarkdown';

export const MAX_MANUSCRIPT_BYTES = 10_485_760;

/** A chosen file as read for import; `bytes` go unchanged to the core, which keeps a copy. */
export interface ImportedManuscript {
  markdown: string;
  warnings: string[];
  bytes: Uint8Array;
}

function extensionOf(fileName: string): string {
  return fileName.slice(fileName.lastIndexOf('.') + 1).toLowerCase();
}

/**
 * Reads a Word, Markdown or text file as Markdown, refusing anything else with a sentence; a
 * read that `signal` aborts stops between its steps.
 */
export async function readManuscript(file: File, signal?: AbortSignal): Promise<ImportedManuscript> {
  // Checked before reading, so an oversized file of the wrong type gets the size text.
  if (file.size > MAX_MANUSCRIPT_BYTES) throw new Error(importFailures.tooLarge);
  const kind = extensionOf(file.name);
  if (kind !== 'docx' && kind !== 'md' && kind !== 'txt') throw new Error(importFailures.wrongType);
  const bytes = new Uint8Array(await file.arrayBuffer());
  signal?.throwIfAborted();
  const { markdown, warnings } =
    kind === 'docx' ? await wordToMarkdown(bytes, signal) : { markdown: decodeTextFile(bytes, kind), warnings: [] };
  if (markdown.trim() === '') throw new Error(importFailures.noText);
  return { markdown, warnings: [...new Set(warnings)], bytes };
}
