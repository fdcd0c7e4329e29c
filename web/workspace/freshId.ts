/** A fresh identifier: the web view's random version-4 UUID, 36 lower-case characters. */
export function freshId(): string {
  return crypto.randomUUID();
}
