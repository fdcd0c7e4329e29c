export type ProofLanguage = 'en_GB' | 'en_US';

export const PROOF_SETTING_KEY = 'marlowen:proofreading';

/** US English only when the stored setting says exactly so; anything unreadable means British English. */
export function readProofLanguage(): ProofLanguage {
  try {
    const setting: unknown = JSON.parse(window.localStorage.getItem(PROOF_SETTING_KEY) ?? 'null');
    const language = typeof setting === 'object' && setting !== null ? (setting as { language?: unknown }).language : undefined;
    return language === 'en_US' ? 'en_US' : 'en_GB';
  } catch {
    return 'en_GB';
  }
}
