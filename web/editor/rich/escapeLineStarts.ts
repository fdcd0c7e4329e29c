// Markdown the serialiser writes for a paragraph's text is read back as block syntax when one of
// its lines begins like a heading, list item, rule, setext underline or table delimiter row, or
// with indentation or other white space (which turns it into code, empties a list item or is
// dropped). Escaping those line starts keeps the paragraph a paragraph.

// The reader takes any white space, not only a space or tab, after a marker.
const BACKSLASH_FIRST = /^(?:#{1,6}(?=\s|$)|[-+](?=\s|$)|-[- \t]*$|=[= \t]*$)/;
const ORDERED_MARKER = /^(\d{1,9})(?=[.)](?:\s|$))/;
// Under another line of the same paragraph, this would make the two a table.
const TABLE_DELIMITER_ROW = /^\|?[ \t]*:?-+:?[ \t]*(?:\|[ \t]*:?-+:?[ \t]*)*\|?[ \t]*$/;

function escapeLineStart(line: string, index: number, lines: readonly string[]): string {
  const first = line.charAt(0);
  if (/^\s/.test(first)) return `&#${first.charCodeAt(0)};${line.slice(1)}`;
  // Inside a list item, a line of several that begins with "#" ends the item, heading or not.
  if (BACKSLASH_FIRST.test(line) || (first === '#' && lines.length > 1)) return `\\${line}`;
  if (index > 0 && TABLE_DELIMITER_ROW.test(line)) return line.replace(/[-:]/, '\\$&');
  return line.replace(ORDERED_MARKER, '$1\\');
}

/** Escapes every line start of a paragraph's Markdown that would otherwise read as block syntax. */
export function escapeLineStarts(markdown: string): string {
  return markdown.split('\n').map(escapeLineStart).join('\n');
}
