// Tracks fenced code blocks while walking Markdown line by line: a fence closes only with
// the same character and a run at least as long as the one that opened it.

const fenceLine = /^\s{0,3}(`{3,}|~{3,})/;

// A fence's run starts within the line's first four characters; most lines have neither sign there.
const mayOpenFence = (line: string) => {
  const head = line.slice(0, 4);
  return head.includes('`') || head.includes('~');
};

export class FenceState {
  private open: { char: string; length: number } | null = null;

  get inside(): boolean {
    return this.open !== null;
  }

  /** Reads a line; answers whether it was a fence line. */
  step(line: string): boolean {
    const match = mayOpenFence(line) ? fenceLine.exec(line) : null;
    if (!match) return false;
    const run = match[1];
    if (!this.open) this.open = { char: run[0], length: run.length };
    else if (run[0] === this.open.char && run.length >= this.open.length) this.open = null;
    return true;
  }
}
