// Markdown's character references: a name, or a decimal or hexadecimal number, between "&"
// and ";". A stored title is plain text, so a title taken from the manuscript has them decoded.

const reference = /&(?:#([0-9]{1,7})|#[xX]([0-9a-fA-F]{1,6})|([A-Za-z][A-Za-z0-9]{1,31}));/g;
const knownNames = new Map<string, string | null>();

function numbered(code: number): string {
  const invalid = code === 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff);
  return invalid ? '\ufffd' : String.fromCodePoint(code);
}

// The page's HTML parser knows every named reference. Given one reference alone (no markup
// can reach it), it answers the characters when the whole name is known; a shorter legacy
// name it would decode without its semicolon ("&notit;" as "¬it;") is no reference here.
function named(written: string, name: string): string {
  let decoded = knownNames.get(name);
  if (decoded === undefined) {
    const text = new DOMParser().parseFromString(written, 'text/html').body.textContent ?? written;
    decoded = text !== written && (!text.endsWith(';') || name === 'semi') ? text : null;
    knownNames.set(name, decoded);
  }
  return decoded ?? written;
}

export function decodeCharacterReferences(text: string): string {
  if (!text.includes('&')) return text;
  return text.replace(reference, (written, decimal?: string, hex?: string, name?: string) => {
    if (name) return named(written, name);
    return numbered(decimal ? Number.parseInt(decimal, 10) : Number.parseInt(hex ?? '', 16));
  });
}
