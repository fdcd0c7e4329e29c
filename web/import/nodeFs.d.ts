// The page has no Node types; the import tests read the shared corpus from disk, resolved
// from the folder of the test file itself (Vitest runs them on Node).
declare module 'node:fs' {
  export function readFileSync(path: string): Uint8Array;
  export function readFileSync(path: string, encoding: 'utf8'): string;
}

interface ImportMeta {
  readonly dirname: string;
}
