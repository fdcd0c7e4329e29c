// Tracks fenced code blocks while walking Markdown line by line: a fence closes only with
// the same character and a run at least as long as the one that opened it.

import { fromStart } from '../editor/patternsFromStart';

// Tried at the start of each line alone (see `fromStart`).
const fenceLine = fromStart(/^\s{0,3}(`{3,}|~{3,})/);

export class FenceState {
  private open: { char: string; length: number } | null = null;

  get inside(): boolean {
    return this.open !== null;
  }

  /** Reads a line; answers whether it was a fence line. */
  step(line: string): boolean {
    const match = fenceLine.exec(line);
    if (!match) return false;
    const run = match[1];
    if (!this.open) this.open = { char: run[0], length: run.length };
    else if (run[0] === this.open.char && run.length >= this.open.length) this.open = null;
    return true;
  }
}
