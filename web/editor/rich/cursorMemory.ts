/** The rich editor's selection as remembered between openings of a chapter. */
export interface StoredCursor {
  from: number;
  to: number;
}

const CURSOR_KEY = 'marlowen:rich-cursor:';
// Chapters of the book that existed before books had identifiers were remembered by chapter alone.
const ORIGINAL_BOOK_PREFIX = 'original-book:';

function readStored(key: string): string | null {
  return window.localStorage.getItem(key);
}

function storedValue(chapterId: string): string | null {
  const value = readStored(CURSOR_KEY + chapterId);
  if (value || !chapterId.startsWith(ORIGINAL_BOOK_PREFIX)) return value;
  return readStored(CURSOR_KEY + chapterId.slice(ORIGINAL_BOOK_PREFIX.length));
}

function asCursor(value: unknown): StoredCursor | null {
  if (typeof value !== 'object' || value === null) return null;
  const { from, to } = value as Record<string, unknown>;
  return Number.isInteger(from) && Number.isInteger(to) ? { from: from as number, to: to as number } : null;
}

/** The remembered cursor of a chapter; null when there is none or storage cannot be read. */
export function readCursor(chapterId: string): StoredCursor | null {
  try {
    return asCursor(JSON.parse(storedValue(chapterId) ?? 'null'));
  } catch {
    return null;
  }
}

/** Remembers the chapter's cursor; a storage that refuses is ignored. */
export function storeCursor(chapterId: string, cursor: StoredCursor): void {
  try {
    window.localStorage.setItem(CURSOR_KEY + chapterId, JSON.stringify({ from: cursor.from, to: cursor.to }));
  } catch {
    // The cursor is a convenience; editing goes on without it.
  }
}

/** Keeps a remembered cursor inside a document whose content has the given size. */
export function clampCursor(cursor: StoredCursor, contentSize: number): StoredCursor {
  const max = Math.max(1, contentSize - 1);
  const clamp = (x: number) => Math.max(1, Math.min(x, max));
  return { from: clamp(cursor.from), to: clamp(cursor.to) };
}
