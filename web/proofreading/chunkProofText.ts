import { proofFail, proofFailures, proofOk, type ProofOutcome } from './proofFailures';

/** A piece of the checked text sent in one `proofread` call, and where it starts in the whole text. */
export interface ProofChunk {
  text: string;
  start: number;
}

export const MAX_CHAPTER_UNITS = 150_000;
/** The core refuses longer sections. */
export const MAX_CHUNK_UNITS = 8_000;

function lastBreak(window: string): number {
  return Math.max(window.lastIndexOf('\n'), window.lastIndexOf(' '));
}

/** Cuts the text after a space or line feed so no word (nor surrogate pair) is split between chunks. */
export function chunkProofText(text: string): ProofOutcome<ProofChunk[]> {
  if (text.length > MAX_CHAPTER_UNITS) return proofFail(proofFailures.chapterTooLong);
  const chunks: ProofChunk[] = [];
  let start = 0;
  while (start < text.length) {
    let end = Math.min(start + MAX_CHUNK_UNITS, text.length);
    if (end < text.length) {
      const at = lastBreak(text.slice(start, end));
      if (at <= 0) return proofFail(proofFailures.sectionTooLong);
      end = start + at + 1;
    }
    chunks.push({ text: text.slice(start, end), start });
    start = end;
  }
  return proofOk(chunks);
}
