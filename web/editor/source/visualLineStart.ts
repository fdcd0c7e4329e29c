/** How far past an offset a line's start is looked for: more than one line holds at any width. */
const LINE_SEARCH = 2_000;

const isLowSurrogate = (code: number) => code >= 0xdc00 && code <= 0xdfff;

/**
 * The first offset at or after `from` in the text area's text where a line of its layout begins,
 * or `from` when none is found. Cutting the text there leaves the lines after the cut wrapped as
 * they were. The text before it is laid out once more, in a hidden layer of the text area's
 * metrics.
 */
export function visualLineStart(area: HTMLTextAreaElement, from: number): number {
  const box = area.parentElement;
  if (!box || from <= 0 || typeof Range.prototype.getClientRects !== 'function') return from;
  const mirror = document.createElement('div');
  mirror.className = 'prose source-highlight-layer';
  mirror.setAttribute('aria-hidden', 'true');
  mirror.style.visibility = 'hidden';
  const node = document.createTextNode(area.value.slice(0, from + LINE_SEARCH));
  mirror.append(node);
  box.append(mirror);
  try {
    const range = document.createRange();
    const topOf = (index: number) => {
      range.setStart(node, index);
      range.setEnd(node, index + 1);
      return range.getClientRects()[0]?.top;
    };
    let previous = topOf(from - 1);
    for (let index = from; index < node.length && previous !== undefined; index += 1) {
      if (isLowSurrogate(node.data.charCodeAt(index))) continue;
      const top = topOf(index);
      if (top !== undefined && top > previous) return index;
      previous = top;
    }
    return from;
  } finally {
    mirror.remove();
  }
}
