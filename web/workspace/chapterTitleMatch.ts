// Free-form titles that name themselves: "Chapter " with a number, or a named section, each
// optionally followed by a separator and a remainder on one line. Read by hand in one pass
// rather than by a backtracking expression, which took seconds over a long title holding a
// line break and many separators; numbering runs on every render.

export const numberWords = [
  'zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten',
  'eleven', 'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen',
  'nineteen', 'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety',
  'hundred', 'thousand',
];

const sectionNames = ['opening pages', 'prologue', 'epilogue'];
const separators = ':.—–-';
const whiteSpace = /\s/;
const lineBreak = /[\n\r\u2028\u2029]/;

const isDigit = (c: string) => c >= '0' && c <= '9';
const isRomanLetter = (c: string) => 'ivxlcdm'.includes(c);
const isJoiner = (c: string) => c === ' ' || c === '-';
const isSpace = (c: string) => whiteSpace.test(c);

// Letter case is ignored for ASCII letters only, as a case-insensitive expression does.
const asciiLower = (text: string) => text.replace(/[A-Z]+/g, (letters) => letters.toLowerCase());

function runEnd(text: string, from: number, belongs: (c: string) => boolean): number {
  let at = from;
  while (at < text.length && belongs(text[at])) at += 1;
  return at;
}

function longestWordAt(lower: string, at: number): number {
  let longest = 0;
  for (const word of numberWords) if (word.length > longest && lower.startsWith(word, at)) longest = word.length;
  return longest;
}

/**
 * Where a number may end: after its digits, after its Roman letters, or after any word of the
 * longest chain of number words ("one hundred and five"), the longest first. A shorter run
 * would leave a letter or digit before the separator, which never matches.
 */
function numberEnds(lower: string, start: number): number[] {
  const digits = runEnd(lower, start, isDigit);
  if (digits > start) return [digits];
  const roman = runEnd(lower, start, isRomanLetter);
  if (roman > start) return [roman];
  const ends: number[] = [];
  let word = longestWordAt(lower, start);
  let at = start;
  while (word > 0) {
    at += word;
    ends.push(at);
    const gap = runEnd(lower, at, isJoiner);
    if (gap === at) break;
    at = gap;
    if (lower.startsWith('and', gap)) {
      const afterAnd = runEnd(lower, gap + 3, isJoiner);
      if (afterAnd > gap + 3 && longestWordAt(lower, afterAnd) > 0) at = afterAnd;
    }
    word = longestWordAt(lower, at);
  }
  return ends.reverse();
}

function lastLineBreak(text: string): number {
  for (let at = text.length - 1; at >= 0; at -= 1) if (lineBreak.test(text[at])) return at;
  return -1;
}

/**
 * What follows a number or section name: nothing, or optional white space, a separator and
 * optional white space, then either nothing or a remainder without a line break. Answers the
 * remainder ('' for none), or null when the tail does not fit.
 */
function tailAt(text: string, at: number, lineBreakAt: number): string | null {
  if (at === text.length) return '';
  const separator = runEnd(text, at, isSpace);
  if (separator === text.length || !separators.includes(text[separator])) return null;
  const remainder = runEnd(text, separator + 1, isSpace);
  if (remainder < text.length) return remainder > lineBreakAt ? text.slice(remainder) : null;
  // Only white space after the separator: fine unless the text ends in a line break.
  return remainder === separator + 1 || !lineBreak.test(text[text.length - 1]) ? '' : null;
}

/** The remainder after the separator of a chapter heading ('' for none), or null for no heading. */
export function matchChapterHeading(text: string): string | null {
  const lower = asciiLower(text);
  if (!lower.startsWith('chapter')) return null;
  const start = runEnd(text, 'chapter'.length, isSpace);
  if (start === 'chapter'.length) return null;
  const lineBreakAt = lastLineBreak(text);
  for (const end of numberEnds(lower, start)) {
    const tail = tailAt(text, end, lineBreakAt);
    if (tail !== null) return tail;
  }
  return null;
}

/** The section name as written and the remainder after its separator, or null for none. */
export function matchNamedSection(text: string): { name: string; remainder: string } | null {
  const lower = asciiLower(text);
  const name = sectionNames.find((section) => lower.startsWith(section));
  if (!name) return null;
  const remainder = tailAt(text, name.length, lastLineBreak(text));
  return remainder === null ? null : { name: text.slice(0, name.length), remainder };
}

/** Whether the whole text names a chapter or a named section; callers pass it trimmed. */
export function isChapterTitle(text: string): boolean {
  return matchChapterHeading(text) !== null || matchNamedSection(text) !== null;
}
