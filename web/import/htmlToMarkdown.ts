import type TurndownService from 'turndown';

export const IMAGE_PLACEHOLDER = '[Image retained in the original Word file]';

const blockElements = new Set(['DIV', 'BLOCKQUOTE', 'TABLE', 'UL', 'OL', 'LI']);

// Empty paragraphs keep their place as no-break spaces, so the writer's spacing survives
// until tidying decides what is blank.
function blankParagraphRule(_content: string, node: TurndownService.Node): string {
  if (node.nodeName === 'P') return '\n\n&nbsp;\n\n';
  return blockElements.has(node.nodeName) ? '\n\n' : '';
}

/** Word's HTML as Markdown, GFM tables and strikethrough included, pictures as placeholders. */
export function htmlToMarkdown(
  html: string,
  Turndown: typeof TurndownService,
  gfm: TurndownService.Plugin,
): string {
  const turndown = new Turndown({
    headingStyle: 'atx',
    codeBlockStyle: 'fenced',
    bulletListMarker: '-',
    blankReplacement: blankParagraphRule,
  });
  turndown.use(gfm);
  // Added last, so it wins over every other rule for images.
  turndown.addRule('imagePlaceholder', { filter: 'img', replacement: () => IMAGE_PLACEHOLDER });
  return turndown.turndown(html);
}
