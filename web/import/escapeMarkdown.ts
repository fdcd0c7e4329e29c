// A line of plain text indented by four spaces or a tab would read as code, where escapes show
// as written: a paragraph's indent is a manuscript's layout, not its words, so it goes.
const firstLineIndent = /^[ \t]+/;
const lineIndent = /\n[ \t]+/g;
const punctuation = /[\\`*_{}[\]()#+.!>|~-]/g;

/** Plain text made to read as Markdown text: indents dropped, entities and Markdown punctuation escaped. */
export function escapeMarkdown(text: string): string {
  return text
    .replace(firstLineIndent, '')
    .replace(lineIndent, '\n')
    .replace(/&/g, '&amp;')
    .replace(punctuation, '\\$&');
}
