import { isChapterTitle, renumberChapters } from '../workspace/bookOperations';
import { beginsPlainly } from './beginsPlainly';
import { FenceState } from './fenceState';
import { flattenInline } from './flattenInline';
import { isBlankOfEntities } from './noBreakSpaces';
import { withOwnReferences } from './ownReferences';
import { IMPORTED_MANUSCRIPT } from './titleFromFileName';

/** A line that may start a chapter. `depth` is the heading level, or 0 for a plain line. */
export interface ChapterCandidate {
  readonly line: number;
  readonly title: string;
  readonly depth: number;
  readonly explicit: boolean;
}

// A title is flattened only when asked for: most headings start no chapter, and one heading
// can hold a whole manuscript written as one paragraph.
class Candidate implements ChapterCandidate {
  private flattened: string | undefined;

  constructor(
    readonly line: number,
    private readonly text: string,
    readonly depth: number,
    readonly explicit: boolean,
    title?: string,
  ) {
    this.flattened = title;
  }

  get title(): string {
    this.flattened ??= flattenInline(this.text);
    return this.flattened;
  }
}

/** A chapter proposed for an import; `sourceTitle` is the line it was found at, if any. */
export interface ProposedChapter {
  title: string;
  sourceTitle?: string;
  content: string;
}

const heading = /^(#{1,6})\s+(.+?)\s*#*\s*$/;
const isIndentedCode = (line: string) => line.startsWith('    ') || line.startsWith('\t');
// A setext underline, as written in Markdown or as a plain-text file's dashes read after escaping.
const setextUnderline = /^ {0,3}(?:=+|-+|(?:\\-)+)[ \t]*$/;

// Flattening drops emphasis markers and escapes and decodes character references, and changes
// nothing else; so a line can flatten to a chapter's name only if, less its markers and escapes,
// it begins with one, or a reference stands where one would. Only such lines are flattened.
const chapterNames = ['chapter', 'opening pages', 'prologue', 'epilogue'];
const longestName = Math.max(...chapterNames.map((name) => name.length));
const markers = '*_\\';
const whiteSpace = /\s/;

// The line's first `length` characters less markers and escapes and less the white space before them.
function nameStart(line: string, length: number): string {
  let start = '';
  for (let at = 0; at < line.length && start.length < length; at += 1) {
    const c = line.charAt(at);
    if (!markers.includes(c) && (start !== '' || !whiteSpace.test(c))) start += c;
  }
  return start;
}

const nameInitials = new Set(chapterNames.map((name) => name.charAt(0)));

// Unless a reference stands near, a line whose first character after markers begins no name is passed over.
function mayNameChapter(line: string): boolean {
  const initial = nameStart(line, 1);
  if (initial === '' || (!nameInitials.has(initial.toLowerCase()) && !line.includes('&'))) return false;
  const start = nameStart(line, longestName);
  const lower = start.toLowerCase();
  return start.includes('&') || chapterNames.some((name) => lower.startsWith(name));
}

// No heading, marker or name begins with any other character.
const significantFirst = new Set(['#', ...markers, ...[...nameInitials].flatMap((c) => [c, c.toUpperCase()])]);

// Most lines, a novel's paragraphs, are passed over on their first character, unless a reference stands in them.
function passedOver(line: string): boolean {
  const ordinary = line === '' || (beginsPlainly(line) && !significantFirst.has(line.charAt(0)));
  return ordinary && !line.includes('&');
}

const isBlank = (line: string) => !beginsPlainly(line) && line.trim() === '';

// Lines after each other in line order.
function merged(first: readonly ChapterCandidate[], second: readonly ChapterCandidate[]): ChapterCandidate[] {
  return [...first, ...second].sort((a, b) => a.line - b.line);
}

export function findCandidates(lines: readonly string[]): ChapterCandidate[] {
  const fence = new FenceState();
  const candidates: ChapterCandidate[] = [];
  // Chapter lines with no blank line before them: in a text written one paragraph to a line,
  // where blank lines are fewer than these lines and so cannot be what sets chapters apart,
  // they stand alone by themselves.
  const unsetApart: ChapterCandidate[] = [];
  lines.forEach((line, index) => {
    if (passedOver(line) || fence.step(line) || fence.inside || isIndentedCode(line)) return;
    const match = line.startsWith('#') ? heading.exec(line) : null;
    const text = match ? match[2] : line;
    const named = mayNameChapter(text);
    if (!match && !named) return;
    // Only a text that may name a chapter is flattened to be tested.
    const title = named ? flattenInline(match ? text : text.trim()) : undefined;
    const explicit = title !== undefined && isChapterTitle(title);
    const candidate = new Candidate(index, match ? text : text.trim(), match ? match[1].length : 0, explicit, title);
    if (match || (explicit && (index === 0 || isBlank(lines[index - 1])))) candidates.push(candidate);
    else if (explicit) unsetApart.push(candidate);
  });
  if (unsetApart.length === 0 || lines.filter(isBlank).length >= unsetApart.length) return candidates;
  return merged(candidates, unsetApart);
}

/** Lines that call themselves chapters win; else the shallowest heading level seen twice. */
export function chooseStarts(candidates: readonly ChapterCandidate[]): ChapterCandidate[] {
  const explicit = candidates.filter((candidate) => candidate.explicit);
  if (explicit.length >= 2) return explicit;
  const headings = candidates.filter((candidate) => candidate.depth > 0);
  for (let depth = 1; depth <= 6; depth += 1) {
    const atDepth = headings.filter((candidate) => candidate.depth === depth);
    if (atDepth.length >= 2) return atDepth;
  }
  return [];
}

// Where each line starts in the text, and where a line after the last would.
function lineStarts(lines: readonly string[]): number[] {
  const starts = [0];
  for (const line of lines) starts.push(starts[starts.length - 1] + line.length + 1);
  return starts;
}

/** How the tidied Markdown might be cut into chapters, titled in reading order. */
export function detectChapters(markdown: string): ProposedChapter[] {
  const lines = markdown.split('\n');
  const starts = chooseStarts(findCandidates(lines));
  if (starts.length < 2) return [{ title: IMPORTED_MANUSCRIPT, content: markdown }];
  // Lines `from` to `to` as they stand in the text, cut out of it rather than joined again.
  const offsets = lineStarts(lines);
  const linesText = (from: number, to: number) => (from < to ? markdown.slice(offsets[from], offsets[to] - 1) : '');
  const chapters: ProposedChapter[] = [];
  const opening = linesText(0, starts[0].line);
  if (!isBlankOfEntities(opening)) chapters.push({ title: 'Opening pages', content: opening });
  starts.forEach((start, index) => {
    const end = index + 1 < starts.length ? starts[index + 1].line : lines.length;
    const underlined = start.depth === 0 && start.line + 1 < end && setextUnderline.test(lines[start.line + 1]);
    const text = linesText(start.line + (underlined ? 2 : 1), end);
    // One leading line break goes; an expression would be tried at every position of the chapter.
    const content = text.startsWith('\n') ? text.slice(1) : text;
    chapters.push({ title: start.title, sourceTitle: start.title, content });
  });
  return renumberChapters(withOwnReferences(chapters));
}
