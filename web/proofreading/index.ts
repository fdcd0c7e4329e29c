export { Proofreader } from './Proofreader';
export { chunkProofText, type ProofChunk } from './chunkProofText';
export { validateProofIssues } from './validateProofIssues';
export { readProofLanguage, type ProofLanguage } from './readProofLanguage';
