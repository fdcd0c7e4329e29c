import { describe, expect, it } from 'vitest';
import { ProofCache } from './ProofCache';

describe('ProofCache', () => {
  it('keys by language and exact chunk text', () => {
    const cache = new ProofCache();
    cache.store(ProofCache.key('en_GB', 'Teh cat'), 'gb');
    expect(cache.has(ProofCache.key('en_US', 'Teh cat'))).toBe(false);
    expect(cache.has(ProofCache.key('en_GB', 'Teh cat '))).toBe(false);
    expect(cache.get(ProofCache.key('en_GB', 'Teh cat'))).toBe('gb');
  });

  it('lets the 33rd chunk evict the first stored, even when that one was read last', () => {
    const cache = new ProofCache();
    for (let i = 0; i < 32; i += 1) cache.store(`k${i}`, i);
    expect(cache.get('k0')).toBe(0);
    cache.store('k32', 32);
    expect(cache.has('k0')).toBe(false);
    expect([1, 31, 32].map((i) => cache.get(`k${i}`))).toEqual([1, 31, 32]);
  });
});
