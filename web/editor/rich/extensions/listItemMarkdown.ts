import { ListItem } from '@tiptap/extension-list';

// The item's marker as the list writes it: "- " or a number, a full stop and a space.
const MARKER = /^(?:- |\d+\. )/;

/**
 * The kit's list item, writing the lines of its opening paragraph under the item's text. Written
 * flush left, such a line is only a lazy continuation, and the Markdown reader ends the item early
 * at some of them (one after a line whose text, past the marker's width, begins with "#", for one).
 */
export const ListItemMarkdown = ListItem.extend({
  renderMarkdown(node, helpers, context) {
    const rendered: string = this.parent?.(node, helpers, context) ?? '';
    const marker = MARKER.exec(rendered)?.[0];
    const opening = node.content?.[0];
    if (!marker || !opening) return rendered;
    const text = helpers.renderChildren([opening]);
    if (!text.includes('\n') || !rendered.startsWith(marker + text)) return rendered;
    const indented = text.replace(/\n/g, `\n${' '.repeat(marker.length)}`);
    return marker + indented + rendered.slice(marker.length + text.length);
  },
});
