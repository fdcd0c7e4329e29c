import type { Lexer, MarkedOptions, Rules, Tokenizer } from 'marked';
import { beyondReadingLimits } from './readingLimits';

// JavaScriptCore tries a pattern that begins with "^" at every position of the text, each try but
// the first failing at once. Marked reads each block, and each inline token, with the rest of the
// text as its subject, so reading took time growing with the square of the text's length. Sticky
// copies of such patterns try the start alone, which is the only place they can match.
class FromStart extends RegExp {
  exec(text: string) {
    this.lastIndex = 0;
    return super.exec(text);
  }
}

// The pattern's alternatives at its top level.
function topLevelAlternatives(source: string): string[] {
  const alternatives: string[] = [];
  let depth = 0;
  let inClass = false;
  let from = 0;
  for (let i = 0; i < source.length; i += 1) {
    const c = source[i];
    if (c === '\\') i += 1;
    else if (inClass) inClass = c !== ']';
    else if (c === '[') inClass = true;
    else if (c === '(') depth += 1;
    else if (c === ')') depth -= 1;
    else if (c === '|' && depth === 0) {
      alternatives.push(source.slice(from, i));
      from = i + 1;
    }
  }
  alternatives.push(source.slice(from));
  return alternatives;
}

// Whether "^" anchors every alternative of the pattern, so that it can match at the start alone.
function anchoredThroughout(pattern: RegExp): boolean {
  if (pattern.multiline || pattern.sticky || pattern.global) return false;
  return topLevelAlternatives(pattern.source).every((alternative) => alternative.startsWith('^'));
}

// Some rule sets hold a stand-in that never matches in place of a pattern.
export const fromStart = (pattern: RegExp): RegExp =>
  pattern instanceof RegExp && anchoredThroughout(pattern) ? new FromStart(pattern.source, `${pattern.flags}y`) : pattern;

/** A rule set with each of its patterns tried from the start alone where that is all it can match. */
export const allFromStart = <T extends object>(rules: T): T =>
  Object.fromEntries(Object.entries(rules).map(([name, pattern]) => [name, fromStart(pattern)])) as T;

// Before reading inline tokens marked masks escapes and code spans or links in a copy of the
// text, one match at a time, copying the whole text for each: seconds for a long paragraph of
// escaped plain text. The same masks in one pass each give the same copy, since every mask keeps
// the length. The loops get patterns that find nothing there and the masking hook does them;
// everywhere else (marked unescapes addresses with one of them) they replace as before.
class MaskedInOnePass extends RegExp {
  constructor(private readonly pattern: RegExp) {
    super(pattern.source, pattern.flags);
  }

  exec(): null {
    return null;
  }

  [Symbol.replace](text: string, replacement: string | ((substring: string, ...groups: any[]) => string)): string {
    return text.replace(this.pattern, replacement as string);
  }
}

function maskInline(masked: string, inline: Rules['inline']): string {
  return masked
    .replace(inline.anyPunctuation, '++')
    .replace(inline.blockSkip, (skipped) => `[${'a'.repeat(skipped.length - 2)}]`);
}

const inlineFromStart = new WeakMap<Rules['inline'], Rules['inline']>();

function inlineRulesFromStart(inline: Rules['inline']): Rules['inline'] {
  let kept = inlineFromStart.get(inline);
  if (!kept) {
    const masks = { anyPunctuation: new MaskedInOnePass(inline.anyPunctuation), blockSkip: new MaskedInOnePass(inline.blockSkip) };
    kept = { ...allFromStart(inline), ...masks };
    inlineFromStart.set(inline, kept);
  }
  return kept;
}

type Hooks = NonNullable<MarkedOptions['hooks']>;

/**
 * Makes the lexer read inline tokens in time growing with the text's length: its inline patterns
 * tried from the start alone, and the masks made in one pass by its masking hook, before any
 * masking hook it had. A text that leaves more emphasis open than that allows is read with its
 * emphasis and strikethrough as text: marked looks for where each ends in the masked copy, which
 * is then empty.
 */
export function readInlineFromStart(lexer: Lexer): void {
  // The lexer has just given its tokenizer marked's rules; its typings keep the tokenizer private.
  const { tokenizer } = lexer as unknown as { tokenizer: Tokenizer };
  const { inline } = tokenizer.rules;
  tokenizer.rules = { ...tokenizer.rules, inline: inlineRulesFromStart(inline) };
  const own = lexer.options.hooks;
  const hooks = Object.assign(Object.create(own ?? null) as Hooks, {
    emStrongMask(this: unknown, src: string) {
      if (beyondReadingLimits(src)) return '';
      const masked = maskInline(src, inline);
      return own?.emStrongMask ? own.emStrongMask.call(this, masked) : masked;
    },
  });
  lexer.options = { ...lexer.options, hooks };
}
