// What a reader of a chapter sees, written as one text that two readings can be compared by: its
// blocks with their attributes, and in each text block the lines of text with the marks on every
// stretch of it. White space shows as HTML shows it: a run of it is one space, and none at a
// line's ends.

interface Run {
  text: string;
  marks: string;
  /** Something shown that is no character, such as a link without text. */
  object?: boolean;
}

// HTML's collapsible white space that is not a single space already; a no-break space is text.
const WHITE_SPACE = /[\t\n\r\f][ \t\n\r\f]*| [ \t\n\r\f]+/g;

/** The marks of a stretch of text, whatever order they were put on in. */
export const markKey = (marks: readonly string[]): string => {
  if (marks.length < 2) return marks[0] ?? '';
  return [...new Set(marks)].sort().join(' ');
};

// A line's runs with white space collapsed, none at its ends, and neighbours of the same marks joined.
function shownLine(runs: readonly Run[]): Run[] {
  const line: Run[] = [];
  let spaceBefore = true;
  for (const run of runs) {
    if (run.object) {
      line.push(run);
      continue;
    }
    let text = run.text.replace(WHITE_SPACE, ' ');
    if (spaceBefore && text.startsWith(' ')) text = text.slice(1);
    if (!text) continue;
    spaceBefore = text.endsWith(' ');
    const last = line[line.length - 1];
    if (last && !last.object && last.marks === run.marks) last.text += text;
    else line.push({ text, marks: run.marks });
  }
  const last = line[line.length - 1];
  if (last && !last.object && last.text.endsWith(' ')) {
    last.text = last.text.slice(0, -1);
    if (!last.text) line.pop();
  }
  return line;
}

// Nothing, or a no-break space alone: how Markdown keeps an empty paragraph.
const isBlank = (lines: readonly Run[][]) =>
  lines.length === 1 && (lines[0].length === 0 || (lines[0].length === 1 && !lines[0][0].object && lines[0][0].text === '\u00A0'));

/** Collects the entries of one chapter, block by block. */
export class ShownShape {
  private readonly entries: string[] = [];
  private lines: Run[][] | null = null;
  private paragraph = false;

  /** A block that holds other blocks (a quote, a list, a list item), with what tells it apart. */
  open(block: string): void {
    this.entries.push(`<${block}`);
  }

  close(): void {
    this.entries.push('>');
  }

  /** A block without text runs: a rule, code shown as it stands, or one the rich editor lacks. */
  leaf(block: string): void {
    this.entries.push(block);
  }

  /** Starts a text block: a paragraph, which shows nothing when blank, or a heading. */
  startText(block: string, paragraph: boolean): void {
    this.lines = [[]];
    this.paragraph = paragraph;
    this.entries.push(block);
  }

  get inText(): boolean {
    return this.lines !== null;
  }

  text(text: string, marks: string): void {
    this.lines![this.lines!.length - 1].push({ text, marks });
  }

  object(entry: string): void {
    this.lines![this.lines!.length - 1].push({ text: '', marks: entry, object: true });
  }

  lineBreak(): void {
    this.lines!.push([]);
  }

  endText(): void {
    const lines = this.lines!.map(shownLine);
    this.lines = null;
    if (this.paragraph && isBlank(lines)) {
      this.entries.pop();
      return;
    }
    let entry = '';
    lines.forEach((line, index) => {
      if (index > 0) entry += '\n';
      for (const run of line) entry += `${run.marks}\u0001${run.text}\u0002`;
    });
    this.entries.push(entry);
  }

  get value(): string {
    return this.entries.join('\u0003');
  }
}
