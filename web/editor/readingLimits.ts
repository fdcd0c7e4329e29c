// Readers of Markdown follow quotes and lists by recursion, and look for the end of an emphasis,
// a strikethrough or a link's text from where it opens to the end of its paragraph: a chapter
// nested thousands deep overflows their stack, and thousands of such openings left open in one
// paragraph take time growing with the square of its length. One pass over the text finds such a
// chapter before any reader sees it; no chapter of prose comes near any of its bounds.

/**
 * More levels of quotes and lists than this on one line. The web view's reader of HTML nests
 * elements little deeper, so a deeper chapter could not be shown as it renders anyway.
 */
const MOST_LEVELS = 512;
/**
 * What one level of a list counts for. Marked reads each level of a list again to the end of its
 * item, so reading lists nested on one line takes time growing with the square of their depth.
 */
const LIST_LEVELS = 8;
/**
 * More emphasis runs, strikethrough runs or brackets of one kind than this left open in one
 * paragraph, or text tokens started in one word.
 */
const MOST_OPEN = 100;

const SPACE = /\s/;
const PUNCTUATION = /[\p{P}\p{S}]/u;

// Which kind of character stands beside a run: white space (or the line's end), punctuation, other.
const Side = { Space: 0, Punctuation: 1, Other: 2 } as const;
type Side = (typeof Side)[keyof typeof Side];

const TAB = 9;
const LINE_FEED = 10;
const SPACE_CODE = 32;
const QUOTE_MARKER = 62; // >
const BULLETS = new Set([42, 43, 45]); // * + -
const ORDERED_ENDS = new Set([41, 46]); // ) .
const BACKSLASH = 92;
const OPEN_BRACKET = 91;
const CLOSE_BRACKET = 93;
const UNDERSCORE = 95;

const isDigit = (code: number) => code >= 48 && code <= 57;
const isMarkerSpace = (code: number) => code === SPACE_CODE || code === TAB;
const endsMarker = (code: number) => Number.isNaN(code) || isMarkerSpace(code) || code === LINE_FEED;

const isAsciiPunctuation = (code: number) =>
  (code >= 33 && code <= 47) || (code >= 58 && code <= 64) || (code >= 91 && code <= 96) || (code >= 123 && code <= 126);
const isAsciiSpace = (code: number) => code === SPACE_CODE || (code >= TAB && code <= 13);

function sideAt(text: string, index: number): Side {
  if (index < 0 || index >= text.length) return Side.Space;
  const code = text.charCodeAt(index);
  if (code < 128) return isAsciiSpace(code) ? Side.Space : isAsciiPunctuation(code) ? Side.Punctuation : Side.Other;
  const char = text[index];
  if (SPACE.test(char)) return Side.Space;
  return PUNCTUATION.test(char) ? Side.Punctuation : Side.Other;
}

/**
 * The line's container prefix from `start`: where its text begins, and an upper bound on the
 * levels it opens. Each level takes a marker, with the space after it, or at least two columns of
 * indentation before text, which may open a level of a list.
 */
function linePrefix(text: string, start: number): { levels: number; textStart: number } {
  let levels = 0;
  let columns = 0;
  let i = start;
  for (;;) {
    const code = text.charCodeAt(i);
    if (code === SPACE_CODE) columns += 1;
    else if (code === TAB) columns += 4;
    else {
      const marker = markerLength(text, i);
      if (marker === 0) break;
      levels += code === QUOTE_MARKER ? 1 : LIST_LEVELS;
      i += marker - 1;
      if (isMarkerSpace(text.charCodeAt(i + 1))) i += 1;
    }
    i += 1;
  }
  const endsLine = i >= text.length || text.charCodeAt(i) === LINE_FEED;
  return { levels: endsLine ? levels : levels + (columns * LIST_LEVELS) / 2, textStart: i };
}

// The length of the quote or list marker at `index`, or 0 when none stands there.
function markerLength(text: string, index: number): number {
  const code = text.charCodeAt(index);
  if (code === QUOTE_MARKER) return 1;
  if (BULLETS.has(code)) return endsMarker(text.charCodeAt(index + 1)) ? 1 : 0;
  let end = index;
  while (end - index < 9 && isDigit(text.charCodeAt(end))) end += 1;
  if (end === index || !ORDERED_ENDS.has(text.charCodeAt(end)) || !endsMarker(text.charCodeAt(end + 1))) return 0;
  return end + 1 - index;
}

/**
 * What is left open in the paragraph being read, by the character that opened it. A run that may
 * open as well as close counts as opening: the count stays a bound on what the readers follow.
 */
class OpenRuns {
  private readonly counts = new Map<number, number>();

  clear(): void {
    this.counts.clear();
  }

  /** Takes one run; true once too many are open. */
  take(kind: number, opens: boolean, closes: boolean): boolean {
    const open = this.counts.get(kind) ?? 0;
    const next = opens ? open + 1 : closes ? Math.max(0, open - 1) : open;
    if (next !== open) this.counts.set(kind, next);
    return next > MOST_OPEN;
  }
}

// A run of "*", "_" or "~" opens when it leans on the text after it and closes when it leans on
// the text before it; "_" inside a word does neither.
function takeDelimiterRun(text: string, start: number, end: number, open: OpenRuns): boolean {
  const before = sideAt(text, start - 1);
  const after = sideAt(text, end);
  const left = after !== Side.Space && (after !== Side.Punctuation || before !== Side.Other);
  const right = before !== Side.Space && (before !== Side.Punctuation || after !== Side.Other);
  const kind = text.charCodeAt(start);
  if (kind !== UNDERSCORE) return open.take(kind, left, right);
  return open.take(kind, left && (!right || before === Side.Punctuation), right && (!left || after === Side.Punctuation));
}

function isBlank(text: string, start: number, end: number): boolean {
  for (let i = start; i < end; i += 1) {
    const code = text.charCodeAt(i);
    if (code < 128 ? !isAsciiSpace(code) : !SPACE.test(text[i])) return false;
  }
  return true;
}

// Marked starts a text token at each "*", "_", "~", "!" and "`", and from each looks along the rest
// of the word for the "@" of an address: a word of thousands of them takes time growing with the
// square of its length. By character code: 1 may stand in an address, 2 also starts a token.
const ADDRESS_CHARACTERS = new Uint8Array(128);
for (const char of "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.#$%&'+/=?{|}-") {
  ADDRESS_CHARACTERS[char.charCodeAt(0)] = 1;
}
for (const char of '*_~!`') ADDRESS_CHARACTERS[char.charCodeAt(0)] = 2;

/** Whether one word, as an address reads, starts more text tokens than the bound allows. */
function splitsAWordTooOften(text: string): boolean {
  let starts = 0;
  for (let i = 0; i < text.length; i += 1) {
    const code = text.charCodeAt(i);
    const kind = code < 128 ? ADDRESS_CHARACTERS[code] : 0;
    if (kind === 0) starts = 0;
    else if (kind === 2 && (starts += 1) > MOST_OPEN) return true;
  }
  return false;
}

// The characters that open or close what the readers follow, and the line feeds between lines.
const MARKUP_OR_LINE_FEED = /[\n\\[\]*_~]/g;

/**
 * True when the Markdown nests quotes and lists deeper, or leaves more emphasis or link text open
 * in one paragraph, than its readers follow in time growing with its length. Time and memory grow
 * with the text's length alone.
 */
export function beyondReadingLimits(markdown: string): boolean {
  return splitsAWordTooOften(markdown) || nestsOrLeavesOpenTooMuch(markdown);
}

function nestsOrLeavesOpenTooMuch(markdown: string): boolean {
  const open = new OpenRuns();
  const pattern = new RegExp(MARKUP_OR_LINE_FEED);
  for (let lineStart = 0; lineStart <= markdown.length;) {
    const { levels, textStart } = linePrefix(markdown, lineStart);
    if (levels > MOST_LEVELS) return true;
    pattern.lastIndex = textStart;
    let found = pattern.exec(markdown);
    // A blank line ends the paragraph.
    if (!found || found[0] === '\n') {
      if (isBlank(markdown, textStart, found ? found.index : markdown.length)) open.clear();
    }
    for (; found && found[0] !== '\n'; found = pattern.exec(markdown)) {
      if (takeMarkup(markdown, found.index, pattern, open)) return true;
    }
    if (!found) return false;
    lineStart = found.index + 1;
  }
  return false;
}

/** Takes the escape, bracket or delimiter run at `at`, moving `pattern` past it; true once too much is open. */
function takeMarkup(markdown: string, at: number, pattern: RegExp, open: OpenRuns): boolean {
  const code = markdown.charCodeAt(at);
  if (code === BACKSLASH) {
    // An escaped character is text; a backslash at the line's end is a line break.
    if (markdown.charCodeAt(at + 1) !== LINE_FEED) pattern.lastIndex = at + 2;
    return false;
  }
  if (code === OPEN_BRACKET || code === CLOSE_BRACKET) return open.take(OPEN_BRACKET, code === OPEN_BRACKET, code === CLOSE_BRACKET);
  let runEnd = at + 1;
  while (markdown.charCodeAt(runEnd) === code) runEnd += 1;
  pattern.lastIndex = runEnd;
  return takeDelimiterRun(markdown, at, runEnd, open);
}
