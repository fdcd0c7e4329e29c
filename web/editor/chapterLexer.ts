import {
  Lexer, Marked, Parser, Tokenizer, type marked, type MarkedExtension, type MarkedOptions, type Rules, type Token, type Tokens,
  type TokensList,
} from 'marked';
import { addressAsWritten } from './addressAsWritten';
import { decodeCharacterReferences } from './characterReferences';
import { allFromStart, fromStart, readInlineFromStart } from './patternsFromStart';
import { chapterMarkedOptions } from './markdownOptions';

// Inline HTML the rich editor writes where no delimiter form of a mark reads back, and reads as
// that mark: only these exact tags, opened and closed among the same tokens.
const MARK_TAGS: Record<string, 'em' | 'strong' | 'del'> = { em: 'em', strong: 'strong', s: 'del' };
const OPENING_TAG = /^<(em|strong|s)>$/;
const LINE_BREAK_TAG = '<br>';
const LINE_BREAKS_ONLY = /^(?:<br>)+\s*$/;

type Parent = { tokens?: Token[]; items?: Token[] };

function closingIndex(tokens: Token[], from: number, tag: string): number {
  for (let i = from; i < tokens.length; i += 1) {
    const token = tokens[i];
    if (token.type === 'html' && token.raw === `</${tag}>`) return i;
  }
  return -1;
}

// Text tokens carry their references decoded; "&" is kept as "&amp;" so that the editor's own
// decoding of the text leaves the characters as they are.
function decodedText(token: Tokens.Text): Tokens.Text {
  return { ...token, text: decodeCharacterReferences(token.text).replace(/&/g, '&amp;') };
}

function normalise(tokens: Token[]): Token[] {
  const result: Token[] = [];
  for (let i = 0; i < tokens.length; i += 1) {
    const token = tokens[i];
    const opening = token.type === 'html' && !token.block ? OPENING_TAG.exec(token.raw) : null;
    const close = opening ? closingIndex(tokens, i + 1, opening[1]) : -1;
    if (opening && close > i) {
      const inner = tokens.slice(i + 1, close);
      const raw = tokens.slice(i, close + 1).map((t) => t.raw).join('');
      result.push({ type: MARK_TAGS[opening[1]], raw, text: raw, tokens: normalise(inner) } as Token);
      i = close;
    } else if (token.type === 'html' && !token.block && token.raw === LINE_BREAK_TAG) {
      result.push({ type: 'br', raw: token.raw });
    } else {
      result.push(normaliseToken(token));
    }
  }
  return result;
}

function normaliseToken(token: Token): Token {
  if (token.type === 'html' && token.block && LINE_BREAKS_ONLY.test(token.raw)) {
    const breaks = token.raw.trim().split(LINE_BREAK_TAG).slice(1).map((): Token => ({ type: 'br', raw: LINE_BREAK_TAG }));
    return { type: 'paragraph', raw: token.raw, text: token.raw.trim(), tokens: breaks };
  }
  if (token.type === 'text' && !('tokens' in token && token.tokens)) return decodedText(token as Tokens.Text);
  const parent = token as Token & Parent;
  const copy = { ...parent } as Token & Parent;
  if (Array.isArray(parent.tokens)) copy.tokens = normalise(parent.tokens);
  if (Array.isArray(parent.items)) copy.items = normalise(parent.items);
  // A tight item's text is its opening paragraph, read as any other paragraph.
  if (token.type === 'list_item' && copy.tokens) {
    copy.tokens = copy.tokens.map((child) =>
      child.type === 'text' && 'tokens' in child && child.tokens ? ({ ...child, type: 'paragraph' } as Token) : child);
  }
  return copy;
}

// Marked tries a setext heading at the start of every paragraph with a pattern that
// JavaScriptCore runs in its regular-expression interpreter: milliseconds for each paragraph of
// prose, seconds for a long chapter. The pattern needs a line of "=" or "-" after the text, before
// any line the text cannot run on into, so it runs only where a line of the paragraph is one.
const UNDERLINE_LINE = /^ {0,3}(?:=+|-+) *$/;
// A blank line, a heading or a quote: the pattern's text never runs on into one.
const TEXT_STOP = /^(?:\s*$| {0,3}[#>])/;

function mayOpenWithSetextHeading(src: string): boolean {
  for (let start = src.indexOf('\n') + 1; start > 0;) {
    const end = src.indexOf('\n', start);
    const line = end < 0 ? src.slice(start) : src.slice(start, end);
    if (UNDERLINE_LINE.test(line)) return true;
    if (TEXT_STOP.test(line)) return false;
    start = end + 1;
  }
  return false;
}

const fromStartRules = new WeakMap<Rules, Rules>();

// Marked's rules with the block patterns, and the list item patterns made for each list, that it
// applies to the rest of the chapter tried from the start alone.
function rulesFromStart(rules: Rules): Rules {
  let kept = fromStartRules.get(rules);
  if (!kept) {
    const { listItemRegex } = rules.other;
    const other = { ...rules.other, listItemRegex: (bullet: string) => fromStart(listItemRegex(bullet)) };
    kept = { ...rules, block: allFromStart(rules.block), other };
    fromStartRules.set(rules, kept);
  }
  return kept;
}

class ChapterTokenizer extends Tokenizer {
  lheading(src: string) {
    return mayOpenWithSetextHeading(src) ? super.lheading(src) : undefined;
  }

  url(src: string) {
    return addressAsWritten(super.url(src));
  }
}

// Marked's own tokenizer, with no method of anyone's own.
function isPlainTokenizer(tokenizer: MarkedOptions['tokenizer']): boolean {
  const prototype = tokenizer && Object.getPrototypeOf(tokenizer);
  return (prototype === Tokenizer.prototype || prototype === ChapterTokenizer.prototype)
    && !Object.values(tokenizer!).some((value) => typeof value === 'function');
}

// The options with the chapters' tokenizer in place of marked's own; a tokenizer of anyone's own
// is kept. Marked keeps the tokenizer in the options it is given, so they are copied.
function withChapterTokenizer(options?: MarkedOptions): MarkedOptions | undefined {
  if (!options || (options.tokenizer && !isPlainTokenizer(options.tokenizer))) return options;
  return { ...options, tokenizer: new ChapterTokenizer() };
}

// The tokens of the Markdown `lexChapter` read last, until a lexer reading it the same way takes
// them: an opening chapter is read once for its mode and once more by the rich editor showing it.
// Marked's own tokens of it stay until it is rendered.
let lastLexed: { src: string; tokens: TokensList | null; marked: TokensList | null } | null = null;

// Forgets the last chapter's tokens once both have been taken.
function forgetTaken(): void {
  if (lastLexed && !lastLexed.tokens && !lastLexed.marked) lastLexed = null;
}

// Whether a lexer with these options reads exactly as the chapter's options do: the same dialect
// and nothing of its own that could read the text otherwise.
function readsAsChapter(options: MarkedOptions): boolean {
  const { extensions, tokenizer } = options;
  return Boolean(options.gfm) === chapterMarkedOptions.gfm && Boolean(options.breaks) === chapterMarkedOptions.breaks
    && !options.pedantic && !options.hooks
    && !extensions?.block?.length && !extensions?.inline?.length
    && !extensions?.startBlock?.length && !extensions?.startInline?.length
    && (!tokenizer || isPlainTokenizer(tokenizer));
}

/**
 * The lexer of chapters: marked's, reading the rich editor's own inline tags as marks, character
 * references in text as their characters and a tight list item's text as a paragraph, and
 * looking for setext headings only where one can stand.
 */
export class ChapterLexer extends Lexer {
  // Decided before the lexer's own masking hook joins its options.
  private readonly readsAsChapter: boolean;

  constructor(options?: MarkedOptions) {
    super(withChapterTokenizer(options));
    this.readsAsChapter = readsAsChapter(this.options);
    // The lexer has just given its tokenizer marked's rules; its typings keep the tokenizer private.
    const { tokenizer } = this as unknown as { tokenizer: Tokenizer };
    tokenizer.rules = rulesFromStart(tokenizer.rules);
    readInlineFromStart(this);
  }

  lex(src: string) {
    const kept = lastLexed?.src === src && this.readsAsChapter ? lastLexed.tokens : null;
    if (kept) {
      lastLexed!.tokens = null;
      forgetTaken();
      // Later inline reading through this lexer resolves reference links as its own lexing would.
      Object.assign(this.tokens.links, kept.links);
      return kept;
    }
    return this.lexBoth(src).chapter;
  }

  /** The tokens as marked reads the text and as the rich editor reads them. */
  lexBoth(src: string): { marked: TokensList; chapter: TokensList } {
    const tokens = super.lex(src);
    return { marked: tokens, chapter: Object.assign(normalise(tokens), { links: tokens.links }) };
  }
}

/** The tokens of a chapter's Markdown, kept for the next lexer that reads the same text the same way. */
export function lexChapter(markdown: string): TokensList {
  const { marked, chapter } = new ChapterLexer({ ...chapterMarkedOptions }).lexBoth(markdown);
  lastLexed = { src: markdown, tokens: chapter, marked };
  return chapter;
}

/** The HTML that marked renders from a chapter's Markdown with the chapters' options. */
export function chapterHtml(markdown: string): string {
  const kept = lastLexed?.src === markdown ? lastLexed.marked : null;
  if (kept) {
    lastLexed!.marked = null;
    forgetTaken();
  }
  const tokens = kept ?? new ChapterLexer({ ...chapterMarkedOptions }).lexBoth(markdown).marked;
  return new Parser({ ...chapterMarkedOptions }).parse(tokens);
}

/** A marked instance of its own for one editor, reading chapters with `ChapterLexer`. */
export function chapterMarked(options: MarkedExtension): typeof marked {
  const instance = new Marked(options);
  instance.Lexer = ChapterLexer as unknown as typeof Lexer;
  // The editor's Markdown extension asks only for what an instance has.
  return instance as unknown as typeof marked;
}

/** The inline tokens of one text block's Markdown, read as the rich editor reads them. */
export function lexChapterInline(markdown: string, options: MarkedOptions): Token[] {
  return normalise(new Lexer(options).inlineTokens(markdown));
}
