// Which passages may be sent for another paragraph layout, and the check of the coach's
// answer: not one of the writer's words may change.

import { sameWords, type PassageSelection } from '../editor';

const layoutMaxChars = 8_000;
const layoutMaxWords = 600;
const layoutMaxUnits = 12_000;
const explanationMaxUnits = 500;

export interface LayoutPreview {
  original: string;
  layout: string;
  explanation: string;
  selection: PassageSelection;
}

export function fitsLayoutLimits(text: string): boolean {
  const trimmed = text.trim();
  return trimmed !== '' && text.length <= layoutMaxChars && trimmed.split(/\s+/).length <= layoutMaxWords;
}

function parsed(answer: string): unknown {
  try {
    return JSON.parse(answer);
  } catch {
    return undefined;
  }
}

/** The preview of a layout answer, or null when the answer cannot be trusted with the passage. */
export function parseLayoutAnswer(answer: string, passage: string): Omit<LayoutPreview, 'selection'> | null {
  const value = parsed(answer);
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const { layout, explanation } = value as Record<string, unknown>;
  if (typeof layout !== 'string' || typeof explanation !== 'string') return null;
  if (layout.length > layoutMaxUnits || explanation.length > explanationMaxUnits) return null;
  if (!sameWords(passage, layout)) return null;
  const leading = /^\s*/.exec(passage)?.[0] ?? '';
  const trailing = passage.slice(leading.length).match(/\s*$/)?.[0] ?? '';
  const body = layout.replace(/\r\n?/g, '\n').trim();
  return { original: passage, layout: leading + body + trailing, explanation };
}

export function previewStale(preview: LayoutPreview, selection: PassageSelection | null | undefined): boolean {
  if (!selection) return true;
  return (
    selection.from !== preview.selection.from ||
    selection.to !== preview.selection.to ||
    selection.text !== preview.original
  );
}
