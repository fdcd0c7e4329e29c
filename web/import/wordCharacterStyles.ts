// A word processor may set emphasis as a character style ("Emphasis", "Strong") that is italic
// or bold by its definition in the document's styles, with no italic or bold on the run itself.
// Each character style's marks are read here, through the styles it is based on.

export interface StyleMarks {
  name: string | null;
  italic: boolean;
  bold: boolean;
}

interface StyleDefinition {
  name: string | null;
  basedOn: string | null;
  italic: boolean | null;
  bold: boolean | null;
}

// An attribute by its local name, whatever the prefix of Word's namespace.
function attribute(element: Element, localName: string): string | null {
  for (const found of element.attributes) if (found.localName === localName) return found.value;
  return null;
}

const child = (element: Element, localName: string) => [...element.children].find((found) => found.localName === localName) ?? null;

// A toggle such as <w:i/> is on unless its value says off; absent, it is left to the base style.
function toggle(properties: Element | null, localName: string): boolean | null {
  const element = properties && child(properties, localName);
  if (!element) return null;
  return !['0', 'false', 'off'].includes((attribute(element, 'val') ?? 'true').toLowerCase());
}

function definitions(stylesXml: string): Map<string, StyleDefinition> {
  const found = new Map<string, StyleDefinition>();
  const document = new DOMParser().parseFromString(stylesXml, 'application/xml');
  for (const style of document.getElementsByTagNameNS('*', 'style')) {
    const id = attribute(style, 'styleId');
    if (attribute(style, 'type') !== 'character' || id === null) continue;
    const properties = child(style, 'rPr');
    const name = child(style, 'name');
    const basedOn = child(style, 'basedOn');
    found.set(id, {
      name: name && attribute(name, 'val'),
      basedOn: basedOn && attribute(basedOn, 'val'),
      italic: toggle(properties, 'i'),
      bold: toggle(properties, 'b'),
    });
  }
  return found;
}

// The mark as the style or the nearest style it is based on sets it; a loop of bases ends the walk.
function inherited(all: Map<string, StyleDefinition>, id: string, mark: 'italic' | 'bold'): boolean {
  const seen = new Set<string>();
  for (let current: string | null = id; current !== null && !seen.has(current); ) {
    seen.add(current);
    const style = all.get(current);
    if (!style) return false;
    if (style[mark] !== null) return style[mark];
    current = style.basedOn;
  }
  return false;
}

/** The character styles that are italic or bold by definition, by style id. */
export function wordCharacterStyles(stylesXml: string | null): Map<string, StyleMarks> {
  const marked = new Map<string, StyleMarks>();
  if (!stylesXml) return marked;
  const all = definitions(stylesXml);
  for (const [id, style] of all) {
    const italic = inherited(all, id, 'italic');
    const bold = inherited(all, id, 'bold');
    if (italic || bold) marked.set(id, { name: style.name, italic, bold });
  }
  return marked;
}
