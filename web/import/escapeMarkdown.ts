// A line of plain text indented by four spaces or a tab would read as code, where escapes show
// as written: a paragraph's indent is a manuscript's layout, not its words, so it goes.
// Indents, entities and Markdown punctuation are found in one pass over the text, so that a
// novel is copied once rather than once for each.
const toEscape = /^[ \t]+|\n[ \t]+|[&\\`*_{}[\]()#+.!>|~-]/g;

// An indent goes, its line break kept; an ampersand is written as its entity; punctuation is escaped.
function escaped(found: string): string {
  if (found === '&') return '&amp;';
  if (found.startsWith('\n')) return '\n';
  return found.trim() === '' ? '' : `\\${found}`;
}

/** Plain text made to read as Markdown text: indents dropped, entities and Markdown punctuation escaped. */
export function escapeMarkdown(text: string): string {
  return text.replace(toEscape, escaped);
}
