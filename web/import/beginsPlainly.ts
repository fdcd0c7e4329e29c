// A line that begins with a printable character other than a fence's signs and a reference's
// ampersand is not blank (of spaces or of no-break-space entities), not a fence line and not
// indented code: walks over Markdown pass over most lines on that alone.
export function beginsPlainly(line: string): boolean {
  const first = line.charCodeAt(0);
  return first > 0x20 && first < 0x7f && first !== 0x26 && first !== 0x60 && first !== 0x7e;
}
