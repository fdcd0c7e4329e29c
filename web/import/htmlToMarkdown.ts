import type TurndownService from 'turndown';
import { intrawordEmphasis } from './intrawordEmphasis';

export const IMAGE_PLACEHOLDER = '[Image retained in the original Word file]';

const blockElements = new Set(['DIV', 'BLOCKQUOTE', 'TABLE', 'UL', 'OL', 'LI']);

// Empty paragraphs keep their place as no-break spaces, so the writer's spacing survives
// until tidying decides what is blank.
function blankParagraphRule(_content: string, node: TurndownService.Node): string {
  if (node.nodeName === 'P') return '\n\n&nbsp;\n\n';
  return blockElements.has(node.nodeName) ? '\n\n' : '';
}

// Text typed as "&amp;" or "&copy;" would read back as "&" or "©": an ampersand that starts a
// character reference is written as one itself.
const startsReference = /&(?=#[0-9]{1,7};|#[xX][0-9a-fA-F]{1,6};|[A-Za-z][A-Za-z0-9]{1,31};)/g;

/** The converter of Word's HTML to Markdown, GFM tables and strikethrough included, pictures as placeholders. */
export function markdownConverter(Turndown: typeof TurndownService, gfm: TurndownService.Plugin): TurndownService {
  const turndown = new Turndown({
    headingStyle: 'atx',
    codeBlockStyle: 'fenced',
    bulletListMarker: '-',
    blankReplacement: blankParagraphRule,
  });
  turndown.use(gfm);
  turndown.addRule('intrawordEmphasis', intrawordEmphasis);
  // Added last, so it wins over every other rule for images.
  turndown.addRule('imagePlaceholder', { filter: 'img', replacement: () => IMAGE_PLACEHOLDER });
  const escapeMarkdown = turndown.escape.bind(turndown);
  turndown.escape = (text: string) => escapeMarkdown(text).replace(startsReference, '&amp;');
  return turndown;
}
