// jsdom computes no layout; the editor asks for rectangles when it scrolls the selection into view.
const noRects = () => [] as unknown as DOMRectList;
const emptyRect = () => new DOMRect(0, 0, 0, 0);

export function stubLayout(): void {
  for (const proto of [Range.prototype, Element.prototype]) {
    proto.getClientRects = noRects;
    proto.getBoundingClientRect = emptyRect;
  }
}
