// Markdown the serialiser writes for a paragraph's text is read back as block syntax when one of
// its lines begins like a heading, list item, rule, setext underline or table delimiter row, or
// with indentation (which turns it into code or is dropped). Escaping those line starts keeps the
// paragraph a paragraph.

const BACKSLASH_FIRST = /^(?:#{1,6}(?=[ \t]|$)|[-+](?=[ \t]|$)|-[- \t]*$|=[= \t]*$)/;
// The editor's ordered lists also take single-case letters and roman numerals as markers.
const ORDERED_MARKER = /^(\d{1,9}|[a-z]{1,2}|[A-Z]{1,2}|[ivxlcdm]+|[IVXLCDM]+)(?=[.)](?:[ \t]|$))/;
// Under another line of the same paragraph, this would make the two a table.
const TABLE_DELIMITER_ROW = /^\|?[ \t]*:?-+:?[ \t]*(?:\|[ \t]*:?-+:?[ \t]*)*\|?[ \t]*$/;

function escapeLineStart(line: string, index: number): string {
  const first = line.charAt(0);
  if (first === ' ' || first === '\t') return `&#${first.charCodeAt(0)};${line.slice(1)}`;
  if (BACKSLASH_FIRST.test(line)) return `\\${line}`;
  if (index > 0 && TABLE_DELIMITER_ROW.test(line)) return line.replace(/[-:]/, '\\$&');
  return line.replace(ORDERED_MARKER, '$1\\');
}

/** Escapes every line start of a paragraph's Markdown that would otherwise read as block syntax. */
export function escapeLineStarts(markdown: string): string {
  return markdown.split('\n').map(escapeLineStart).join('\n');
}
