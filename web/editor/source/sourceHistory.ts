/**
 * The whole text before and after one replacement the page made in the source editor, and where
 * the replaced stretch ends in each: the caret goes there after an undo or a redo.
 */
export interface UndoEntry {
  before: string;
  after: string;
  beforeCaret: number;
  afterCaret: number;
}

export interface SourceHistory {
  undo: UndoEntry[];
  redo: UndoEntry[];
}

/** A text to put back and where its caret goes. */
export interface RestoredText {
  text: string;
  caret: number;
}

export function emptyHistory(): SourceHistory {
  return { undo: [], redo: [] };
}

/** Records a replacement the page made; it replaces whatever could have been redone. */
export function recordReplacement(history: SourceHistory, entry: UndoEntry): void {
  history.undo.push(entry);
  history.redo.length = 0;
}

/** The text to undo to, moving the entry to the redo stack; null when the text no longer matches. */
export function undoText(history: SourceHistory, current: string): RestoredText | null {
  const entry = history.undo.at(-1);
  if (!entry || entry.after !== current) return null;
  history.undo.pop();
  history.redo.push(entry);
  return { text: entry.before, caret: entry.beforeCaret };
}

/** The text to redo to, moving the entry back to the undo stack; null when the text no longer matches. */
export function redoText(history: SourceHistory, current: string): RestoredText | null {
  const entry = history.redo.at(-1);
  if (!entry || entry.before !== current) return null;
  history.redo.pop();
  history.undo.push(entry);
  return { text: entry.after, caret: entry.afterCaret };
}
