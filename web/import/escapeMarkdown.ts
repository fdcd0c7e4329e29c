/** Plain text made to read as Markdown text: entities and Markdown punctuation escaped. */
export function escapeMarkdown(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/([\\`*_{}[\]()#+.!>|~-])/g, '\\$1');
}
