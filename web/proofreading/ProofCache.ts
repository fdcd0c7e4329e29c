const CACHE_ENTRIES = 32;

/** The core's replies by language and chunk text; first in, first out: reading does not renew an entry. */
export class ProofCache {
  private readonly replies = new Map<string, unknown>();

  static key(language: string, chunkText: string): string {
    return `${language}:${chunkText}`;
  }

  get(key: string): unknown {
    return this.replies.get(key);
  }

  has(key: string): boolean {
    return this.replies.has(key);
  }

  store(key: string, reply: unknown): void {
    if (!this.replies.has(key) && this.replies.size >= CACHE_ENTRIES) {
      const oldest = this.replies.keys().next().value as string;
      this.replies.delete(oldest);
    }
    this.replies.set(key, reply);
  }

  clear(): void {
    this.replies.clear();
  }
}
