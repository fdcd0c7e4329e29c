/** The whole text before and after one replacement the page made in the source editor. */
export interface UndoEntry {
  before: string;
  after: string;
}

export interface SourceHistory {
  undo: UndoEntry[];
  redo: UndoEntry[];
}

export function emptyHistory(): SourceHistory {
  return { undo: [], redo: [] };
}

/** Records a replacement the page made; it replaces whatever could have been redone. */
export function recordReplacement(history: SourceHistory, before: string, after: string): void {
  history.undo.push({ before, after });
  history.redo.length = 0;
}

/** The text to undo to, moving the entry to the redo stack; null when the text no longer matches. */
export function undoText(history: SourceHistory, current: string): string | null {
  const entry = history.undo.at(-1);
  if (!entry || entry.after !== current) return null;
  history.undo.pop();
  history.redo.push(entry);
  return entry.before;
}

/** The text to redo to, moving the entry back to the undo stack; null when the text no longer matches. */
export function redoText(history: SourceHistory, current: string): string | null {
  const entry = history.redo.at(-1);
  if (!entry || entry.before !== current) return null;
  history.redo.pop();
  history.undo.push(entry);
  return entry.after;
}
