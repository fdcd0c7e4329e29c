import type { ProofIssue, ProofText } from '../editor';
import { chunkProofText, type ProofChunk } from './chunkProofText';
import { ProofCache } from './ProofCache';
import { proofFail, proofOk, type ProofOutcome } from './proofFailures';
import { ignoreKey, proofSnapshot, sameProofText } from './proofKeys';
import type { ProofLanguage } from './readProofLanguage';
import { validateProofIssues } from './validateProofIssues';

const MAX_ISSUES = 500;

export interface ProofCheckContext {
  language: ProofLanguage;
  cache: ProofCache;
  ignored: ReadonlySet<string>;
  /** False once a newer check has begun. */
  isCurrent(): boolean;
  /** The editor's current text, read through its current host. */
  read(): ProofText;
  /** The core's `proofread`; rejects with its error text. */
  ask(text: string, language: ProofLanguage): Promise<unknown>;
}

export type ProofCheckResult =
  | { kind: 'stale' }
  | { kind: 'shown'; issues: ProofIssue[]; snapshot: string }
  | { kind: 'failed'; error: string };

const STALE: ProofCheckResult = { kind: 'stale' };
const isBlank = (text: string) => /^\s*$/u.test(text);

function failureText(error: unknown): string {
  if (typeof error === 'string') return error;
  return error instanceof Error ? error.message : String(error);
}

/** The chunk's reply, from the cache or from the core; a fresh reply is kept only if it is readable. */
async function replyFor(chunk: ProofChunk, whole: ProofText, context: ProofCheckContext): Promise<ProofOutcome<unknown>> {
  const key = ProofCache.key(context.language, chunk.text);
  if (context.cache.has(key)) return proofOk(context.cache.get(key));
  const reply = await context.ask(chunk.text, context.language);
  const checked = validateProofIssues(reply, chunk, whole);
  if (!checked.ok) return checked;
  // Kept even when this check went stale while waiting: the next check may ask the same.
  context.cache.store(key, reply);
  return proofOk(reply);
}

async function gatherIssues(whole: ProofText, context: ProofCheckContext): Promise<ProofOutcome<ProofIssue[]> | null> {
  const chunks = chunkProofText(whole.text);
  if (!chunks.ok) return chunks;
  let found: ProofIssue[] = [];
  for (const chunk of chunks.value) {
    if (!context.isCurrent()) return null;
    if (isBlank(chunk.text)) continue;
    const reply = await replyFor(chunk, whole, context);
    if (!reply.ok) return proofFail(reply.error);
    if (!context.isCurrent() || !sameProofText(context.read(), whole)) return null;
    const issues = validateProofIssues(reply.value, chunk, whole);
    if (!issues.ok) return issues;
    found = found.concat(issues.value);
    if (found.length >= MAX_ISSUES) return proofOk(found.slice(0, MAX_ISSUES));
  }
  return proofOk(found);
}

async function checkText(context: ProofCheckContext): Promise<ProofCheckResult> {
  const whole = context.read();
  const gathered = await gatherIssues(whole, context);
  if (gathered === null) return STALE;
  if (!gathered.ok) return { kind: 'failed', error: gathered.error };
  if (!context.isCurrent() || !sameProofText(context.read(), whole)) return STALE;
  const issues = gathered.value
    .filter((issue) => !context.ignored.has(ignoreKey(context.language, issue)))
    .sort((a, b) => a.from - b.from);
  return { kind: 'shown', issues, snapshot: proofSnapshot(whole) };
}

/** One check of the chapter: never rejects; a failure is only reported while the check is still current. */
export async function runProofCheck(context: ProofCheckContext): Promise<ProofCheckResult> {
  if (!context.isCurrent()) return STALE;
  try {
    const result = await checkText(context);
    return result.kind === 'failed' && !context.isCurrent() ? STALE : result;
  } catch (error) {
    return context.isCurrent() ? { kind: 'failed', error: failureText(error) } : STALE;
  }
}
