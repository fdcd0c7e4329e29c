/** The page's own failure texts; the core's texts are shown as they arrive. */
export const proofFailures = {
  chapterTooLong: 'This chapter is too long for one review. Split it into smaller chapters before checking.',
  sectionTooLong: 'A section is too long to check safely. Add a paragraph break before checking.',
  unreadableReply: 'The Mac proofreader returned an unreadable result.',
} as const;

export type ProofOutcome<T> = { ok: true; value: T } | { ok: false; error: string };

export const proofOk = <T>(value: T): ProofOutcome<T> => ({ ok: true, value });
export const proofFail = <T>(error: string): ProofOutcome<T> => ({ ok: false, error });
