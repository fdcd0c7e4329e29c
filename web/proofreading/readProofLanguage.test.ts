import { afterEach, describe, expect, it, vi } from 'vitest';
import { PROOF_SETTING_KEY, readProofLanguage } from './readProofLanguage';

describe('readProofLanguage', () => {
  afterEach(() => {
    window.localStorage.clear();
    vi.restoreAllMocks();
  });

  it.each([
    ['{"language":"en_US"}', 'en_US'],
    ['{"language":"en-US"}', 'en_GB'],
    ['{"language":"en_us"}', 'en_GB'],
    ['{"language":"en_GB"}', 'en_GB'],
    ['"en_US"', 'en_GB'],
    ['null', 'en_GB'],
    ['{language: en_US}', 'en_GB'],
  ])('reads %s as %s', (stored, language) => {
    window.localStorage.setItem(PROOF_SETTING_KEY, stored);
    expect(readProofLanguage()).toBe(language);
  });

  it('gives British English without a setting or when storage cannot be read', () => {
    expect(readProofLanguage()).toBe('en_GB');
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(readProofLanguage()).toBe('en_GB');
  });
});
