// Entity and numeric character references as Markdown reads them: the name must be known and
// end in a semicolon. The page's own HTML parser knows every name.
const REFERENCE = /&(?:#[xX][0-9a-fA-F]{1,6}|#[0-9]{1,7}|[A-Za-z][A-Za-z0-9]{1,31});/g;

const decoded = new Map<string, string>();

function decodeReference(reference: string): string {
  let text = decoded.get(reference);
  if (text === undefined) {
    const area = document.createElement('textarea');
    area.innerHTML = reference;
    // The HTML parser also reads a known name's prefix ("&not" of "&notit;"); what is left then
    // ends in the semicolon, and Markdown keeps such a reference as it stands.
    const prefixOnly = !reference.startsWith('&#') && reference !== '&semi;' && area.value.endsWith(';');
    text = prefixOnly ? reference : area.value;
    decoded.set(reference, text);
  }
  return text;
}

/** The text with every character reference replaced by the character it stands for. */
export function decodeCharacterReferences(text: string): string {
  return text.includes('&') ? text.replace(REFERENCE, decodeReference) : text;
}
