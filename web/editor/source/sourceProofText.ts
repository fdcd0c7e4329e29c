import type { ProofText } from '../proofreading/types';

/** The source text as the proofreader checks it: every unit stands at its own index, counted from `start` in the chapter. */
export function sourceProofText(text: string, start = 0): ProofText {
  return { text, positions: Array.from({ length: text.length }, (_, i) => start + i) };
}
