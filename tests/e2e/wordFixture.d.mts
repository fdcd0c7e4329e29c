export function paragraph(text: string): string;
export function footnote(id: number, text: string): string;
export function wordFile(body: string, notes?: string): Uint8Array;
export function inflatingWordFile(gibibytes?: number): Promise<Uint8Array>;
