import { CodeBlock } from '@tiptap/extension-code-block';

const longestRun = (text: string, char: string) =>
  Math.max(0, ...(text.match(new RegExp(`${char}+`, 'g')) ?? []).map((run) => run.length));

/**
 * The kit's code block, read from every code block Markdown has (the kit's reader drops a fence
 * indented under its paragraph, quote or list item), and fenced with more backticks than any run
 * in its text, so that no line of it closes the block. An info string cannot hold a backtick, so
 * such a language takes tildes.
 */
export const CodeBlockMarkdown = CodeBlock.extend({
  parseMarkdown: (token, helpers) =>
    helpers.createNode('codeBlock', { language: token.lang || null }, token.text ? [helpers.createTextNode(token.text)] : []),
  renderMarkdown(node) {
    const language = String(node.attrs?.language ?? '');
    const text = (node.content ?? []).map((child) => child.text ?? '').join('');
    const char = language.includes('`') ? '~' : '`';
    const fence = char.repeat(Math.max(3, longestRun(text, char === '`' ? '`' : '~') + 1));
    return node.content ? `${fence}${language}\n${text}\n${fence}` : `${fence}${language}\n\n${fence}`;
  },
});
