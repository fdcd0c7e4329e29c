import { FenceState } from './fenceState';

// A Word paragraph that holds only a block marker, such as a centred "#" between scenes, is text,
// but a line of it alone reads as an empty heading or list item. The converter escapes "-", "*"
// and ">" wherever they stand, and "#", "+" and "1." only when text follows them on the line. A
// quotation's or list's indent stays in front.
const loneMarker = /^([ \t]*(?:>[ \t]?)*[ \t]*)(#{1,6}|\+|\d{1,9}[.)])([ \t]*)$/;

// A marker's sign written as text: the backslash goes before the sign, after any number.
const escaped = (marker: string) => marker.replace(/[#+.)]/, (sign) => `\\${sign}`);

/** Converted Word text with every line that is only a block marker written so that it reads as text. */
export function escapeLoneBlockMarkers(markdown: string): string {
  const fence = new FenceState();
  const lines = markdown.split('\n');
  for (let index = 0; index < lines.length; index += 1) {
    const line = lines[index];
    if (fence.step(line) || fence.inside || line.length > 24) continue;
    const match = loneMarker.exec(line);
    if (match) lines[index] = `${match[1]}${escaped(match[2])}${match[3]}`;
  }
  return lines.join('\n');
}
