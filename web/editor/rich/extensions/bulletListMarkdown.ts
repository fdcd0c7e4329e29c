import { BulletList } from '@tiptap/extension-list';
import { listMarker } from './listMarkers';

/** The kit's bullet list, kept apart from a bullet list right before it by its marker. */
export const BulletListMarkdown = BulletList.extend({
  renderMarkdown(node, helpers, context) {
    const marker = listMarker(node, context.previousNode, ['-', '*']);
    return (node.content ?? [])
      .map((item, index) => marker + (helpers.renderChild?.(item, index) ?? '').slice(1))
      .join('\n');
  },
});
