export function paragraph(text: string): string;
export function footnote(id: number, text: string): string;
export function characterStyle(id: string, name: string, properties: string, basedOn?: string): string;
export function styledParagraph(styleId: string, text: string): string;
export function wordFile(body: string, notes?: string, styles?: string): Uint8Array;
export function inflatingWordFile(gibibytes?: number): Uint8Array;
