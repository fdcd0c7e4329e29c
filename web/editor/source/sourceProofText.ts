import type { ProofText } from '../proofreading/types';

/** The source text as the proofreader checks it: every unit stands at its own index. */
export function sourceProofText(text: string): ProofText {
  return { text, positions: Array.from({ length: text.length }, (_, i) => i) };
}
