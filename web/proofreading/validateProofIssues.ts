import type { ProofIssue, ProofKind, ProofText } from '../editor';
import type { ProofChunk } from './chunkProofText';
import { proofFail, proofFailures, proofOk, type ProofOutcome } from './proofFailures';

const ISSUES_READ = 200;
const MESSAGE_UNITS = 1_000;
const REPLACEMENT_UNITS = 200;
const REPLACEMENTS_KEPT = 5;

type Fields = Record<string, unknown>;

const isObject = (value: unknown): value is Fields => typeof value === 'object' && value !== null && !Array.isArray(value);
const isKind = (value: unknown): value is ProofKind => value === 'spelling' || value === 'grammar';

interface RawIssue {
  offset: number;
  length: number;
  text: string;
  kind: ProofKind;
  message: string;
  replacements: unknown[];
}

function wellFormed(element: unknown, chunk: ProofChunk): element is RawIssue {
  if (!isObject(element)) return false;
  const { offset, length } = element;
  if (!Number.isInteger(offset) || !Number.isInteger(length)) return false;
  const start = offset as number;
  const units = length as number;
  return (
    start >= 0 &&
    units >= 1 &&
    start + units <= chunk.text.length &&
    typeof element.text === 'string' &&
    isKind(element.kind) &&
    typeof element.message === 'string' &&
    Array.isArray(element.replacements)
  );
}

/** The editor position of the first flagged unit, if the flagged units are one unbroken stretch of the document. */
function continuousFrom(positions: readonly number[], offset: number, length: number): number | null {
  const from = positions[offset];
  if (from === undefined || from === -1) return null;
  for (let k = 1; k < length; k += 1) if (positions[offset + k] !== from + k) return null;
  return from;
}

const offered = (flagged: string) => (candidate: unknown): candidate is string =>
  typeof candidate === 'string' &&
  candidate.length <= REPLACEMENT_UNITS &&
  !/[\r\n\0]/.test(candidate) &&
  candidate !== flagged;

function toIssue(raw: RawIssue, chunk: ProofChunk, whole: ProofText): ProofIssue | null {
  const offset = chunk.start + raw.offset;
  const { length, text } = raw;
  if (whole.text.slice(offset, offset + length) !== text) return null;
  if (chunk.text.slice(raw.offset, raw.offset + length) !== text) return null;
  const from = continuousFrom(whole.positions, offset, length);
  if (from === null) return null;
  return {
    offset,
    length,
    text,
    kind: raw.kind,
    message: raw.message.slice(0, MESSAGE_UNITS),
    replacements: raw.replacements.filter(offered(text)).slice(0, REPLACEMENTS_KEPT),
    from,
    to: from + length,
  };
}

/** The issues of the core's reply for one chunk that still fit the text; elements that do not are dropped silently. */
export function validateProofIssues(reply: unknown, chunk: ProofChunk, whole: ProofText): ProofOutcome<ProofIssue[]> {
  if (!isObject(reply) || !Array.isArray(reply.issues)) return proofFail(proofFailures.unreadableReply);
  const issues: ProofIssue[] = [];
  for (const element of reply.issues.slice(0, ISSUES_READ)) {
    const issue = wellFormed(element, chunk) ? toIssue(element, chunk, whole) : null;
    if (issue) issues.push(issue);
  }
  return proofOk(issues);
}
