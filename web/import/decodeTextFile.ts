import { escapeMarkdown } from './escapeMarkdown';
import { importFailures } from './importFailures';

/** The Markdown of a .md or .txt file: strict UTF-8, LF line ends, plain text escaped. */
export function decodeTextFile(bytes: Uint8Array, kind: 'md' | 'txt'): string {
  let text: string;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    throw new Error(importFailures.notUtf8);
  }
  text = text.replace(/\r\n?/g, '\n');
  if (text.includes('\0')) throw new Error(importFailures.notText);
  return kind === 'txt' ? escapeMarkdown(text) : text;
}
