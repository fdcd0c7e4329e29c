// A line of plain text indented by four spaces or a tab would read as code, where escapes show
// as written: a paragraph's indent is a manuscript's layout, not its words, so it goes.
const lineIndent = /^[ \t]+/gm;

/** Plain text made to read as Markdown text: indents dropped, entities and Markdown punctuation escaped. */
export function escapeMarkdown(text: string): string {
  return text
    .replace(lineIndent, '')
    .replace(/&/g, '&amp;')
    .replace(/([\\`*_{}[\]()#+.!>|~-])/g, '\\$1');
}
