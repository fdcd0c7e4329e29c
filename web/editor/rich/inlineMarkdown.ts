import type { JSONContent } from '@tiptap/core';
import type { Token } from 'marked';
import { lexChapterInline } from '../chapterLexer';
import { chapterMarkedOptions } from '../markdownOptions';

// The Markdown of a text block's content. Emphasis is written with "*", "_" or, where no
// delimiter reads back (a run that starts with punctuation right after a letter cannot open
// emphasis, for one), with the inline tags the chapter lexer reads as the same marks. Each
// candidate is read back and kept only when it gives the same text and marks.

type MarkName = 'link' | 'bold' | 'italic' | 'strike';

interface Mark {
  name: MarkName;
  key: string;
  href: string;
  title: string | null;
}

interface Run {
  text: string;
  marks: Mark[];
  code: boolean;
}

interface Span {
  mark: Mark;
  children: Item[];
}

type Item = Run | Span;
// A delimiter, or the name of the tag written in its place.
type Form = string;

const RANK: Record<MarkName, number> = { link: 0, bold: 1, italic: 2, strike: 3 };
const FORMS: Record<Exclude<MarkName, 'link'>, Form[]> = {
  italic: ['*', '_', 'em'],
  bold: ['**', '__', 'strong'],
  strike: ['~~', 's'],
};
const TAGS = new Set(['em', 'strong', 's']);
const LINE_BREAK_TAG = '<br>';

function markOf(mark: { type: string; attrs?: Record<string, unknown> }): Mark | null {
  if (mark.type === 'link') {
    const href = String(mark.attrs?.href ?? '');
    const title = typeof mark.attrs?.title === 'string' && mark.attrs.title !== '' ? mark.attrs.title : null;
    return { name: 'link', key: `link\u0000${href}\u0000${title ?? ''}`, href, title };
  }
  if (mark.type === 'bold' || mark.type === 'italic' || mark.type === 'strike') {
    return { name: mark.type, key: mark.type, href: '', title: null };
  }
  return null;
}

// White space at either end of a bold, italic or linked stretch is written outside it: emphasis
// delimiters cannot stand next to it, and the mark does not show on it.
const EXPELLED: ReadonlySet<MarkName> = new Set(['bold', 'italic', 'link']);

const hasKey = (run: Run, key: string) => run.marks.some((mark) => mark.key === key);
const withoutKey = (run: Run, key: string): Run => ({ ...run, marks: run.marks.filter((mark) => mark.key !== key) });

// Moves the white space at the ends of one stretch of runs that carry `key` out of the mark.
function trimStretch(stretch: Run[], key: string): Run[] {
  const head: Run[] = [];
  const tail: Run[] = [];
  while (stretch.length && !stretch[0].code) {
    const run = stretch[0];
    const space = /^\s*/.exec(run.text)![0];
    if (!space) break;
    head.push(withoutKey({ ...run, text: space }, key));
    if (space.length < run.text.length) {
      stretch[0] = { ...run, text: run.text.slice(space.length) };
      break;
    }
    stretch.shift();
  }
  while (stretch.length && !stretch[stretch.length - 1].code) {
    const run = stretch[stretch.length - 1];
    const space = /\s*$/.exec(run.text)![0];
    if (!space) break;
    tail.unshift(withoutKey({ ...run, text: space }, key));
    if (space.length < run.text.length) {
      stretch[stretch.length - 1] = { ...run, text: run.text.slice(0, -space.length) };
      break;
    }
    stretch.pop();
  }
  return [...head, ...stretch, ...tail];
}

function expelWhiteSpace(runs: Run[]): Run[] {
  const keys = new Set(runs.flatMap((run) => run.marks.filter((mark) => EXPELLED.has(mark.name)).map((mark) => mark.key)));
  let result = runs;
  for (const key of keys) {
    const expelled: Run[] = [];
    for (let start = 0; start < result.length; ) {
      let end = start;
      while (end < result.length && hasKey(result[end], key)) end += 1;
      if (end === start) expelled.push(result[start++]);
      else {
        expelled.push(...trimStretch(result.slice(start, end), key));
        start = end;
      }
    }
    result = expelled;
  }
  return mergeRuns(result);
}

const runKey = (run: Run) => `${run.code}${run.marks.map((mark) => mark.key).join('\u0002')}`;

// Neighbouring runs with the same marks are one run, as they are once read back.
function mergeRuns(runs: readonly Run[]): Run[] {
  const merged: Run[] = [];
  for (const run of runs) {
    const last = merged[merged.length - 1];
    if (last && runKey(last) === runKey(run)) merged[merged.length - 1] = { ...last, text: last.text + run.text };
    else merged.push(run);
  }
  return merged;
}

/** The block's content as lines of text runs, split at its hard breaks. */
function linesOf(content: readonly JSONContent[]): Run[][] {
  const lines: Run[][] = [[]];
  for (const node of content) {
    if (node.type === 'hardBreak') lines.push([]);
    else if (node.type === 'text' && node.text) {
      const marks = (node.marks ?? []).map(markOf).filter((mark, index, all): mark is Mark =>
        mark !== null && all.findIndex((other) => other?.key === mark.key) === index);
      const code = (node.marks ?? []).some((m) => m.type === 'code');
      lines[lines.length - 1].push({ text: node.text, marks, code });
    }
  }
  return lines.map(expelWhiteSpace);
}

const hasMark = (run: Run, mark: Mark) => hasKey(run, mark.key);

// Marks that go on longest open outermost, so that spans nest wherever the marks allow it.
function spanTree(runs: readonly Run[]): Item[] {
  const root: Item[] = [];
  const open: Span[] = [];
  const reach = (from: number, mark: Mark) => {
    let to = from;
    while (to < runs.length && hasMark(runs[to], mark)) to += 1;
    return to;
  };
  runs.forEach((run, index) => {
    let kept = 0;
    while (kept < open.length && hasMark(run, open[kept].mark)) kept += 1;
    open.length = kept;
    const opening = run.marks
      .filter((mark) => !open.some((span) => span.mark.key === mark.key))
      .sort((a, b) => reach(index, b) - reach(index, a) || RANK[a.name] - RANK[b.name]);
    for (const mark of opening) {
      const span: Span = { mark, children: [] };
      (open.length ? open[open.length - 1].children : root).push(span);
      open.push(span);
    }
    (open.length ? open[open.length - 1].children : root).push(run);
  });
  return root;
}

// Inside a link's text, marked reads an escaped bracket as a bracket of the text's own links.
const escapeLinkText = (markdown: string) => markdown.replace(/\\([[\]])/g, (_escaped, bracket: string) => `&#${bracket.charCodeAt(0)};`);

function escapeText(text: string): string {
  return text
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/\u00A0/g, '&nbsp;')
    // Inside a list item the reader turns a tab into spaces.
    .replace(/\t/g, '&#9;')
    // The reader's line patterns stop at a line or paragraph separator.
    .replace(/[\u2028\u2029]/g, (separator) => `&#${separator.charCodeAt(0)};`)
    .replace(/[\\`*_[\]~]/g, '\\$&')
    // Addresses in text would read back as links.
    .replace(/(https?|ftp):(?=\/\/)/gi, '$1\\:')
    .replace(/(www)\./gi, '$1\\.')
    .replace(/(?<=[A-Za-z0-9.+-])@(?=[A-Za-z0-9_-])/g, '\\@')
    // Before a link, "!" would make it an image.
    .replace(/!$/, '\\!');
}

function codeSpan(text: string): string {
  const runs = new Set((text.match(/`+/g) ?? []).map((run) => run.length));
  let length = 1;
  while (runs.has(length)) length += 1;
  const fence = '`'.repeat(length);
  const padded = text.startsWith('`') || text.endsWith('`') || (/^ .*[^ ].* $/.test(text));
  return padded ? `${fence} ${text} ${fence}` : `${fence}${text}${fence}`;
}

function linkDestination(href: string, titled: boolean): string {
  // An empty address is nothing, or "<>" before a title; "<>" alone is not read as a link when
  // another link follows.
  if (href === '') return titled ? '<>' : '';
  let depth = 0;
  let balanced = true;
  for (const char of href) {
    if (char === '(') depth += 1;
    else if (char === ')' && --depth < 0) balanced = false;
  }
  if (/[\s<>\p{Cc}]/u.test(href) || !balanced || depth !== 0) {
    return `<${href.replace(/[\\<>]/g, '\\$&')}>`;
  }
  return href.replace(/[\\()]/g, '\\$&');
}

// An address or mail address that is its link's whole text, as Markdown's angle-bracket form
// writes it, which no reader shows otherwise: its text holds no escape, reference or white space.
const AUTOLINK_ADDRESS = /^[a-zA-Z][a-zA-Z0-9+.-]{1,31}:[^\s\p{Cc}<>&\\]*$/u;
const AUTOLINK_MAIL = /^[a-zA-Z0-9.!#$%'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$/;

function autolinkOf(span: Span): string | null {
  const [only] = span.children;
  if (span.children.length !== 1 || !('text' in only) || only.code || only.marks.length !== 1 || span.mark.title !== null) return null;
  const { text } = only;
  const { href } = span.mark;
  const address = text === href && AUTOLINK_ADDRESS.test(text);
  const mail = href === `mailto:${text}` && AUTOLINK_MAIL.test(text);
  return address || mail ? `<${text}>` : null;
}

function renderItems(items: readonly Item[], forms: Map<Span, Form>, lineEnd: boolean, inLink: boolean): string {
  return items.map((item, index) => renderItem(item, forms, lineEnd && index === items.length - 1, inLink)).join('');
}

function renderItem(item: Item, forms: Map<Span, Form>, lineEnd: boolean, inLink: boolean): string {
  if ('text' in item) {
    if (item.code) return codeSpan(item.text);
    const text = inLink ? escapeLinkText(escapeText(item.text)) : escapeText(item.text);
    // White space at the end of a line is dropped by the reader, or in a list item moved out of it.
    return lineEnd ? text.replace(/\s$/, (space) => `&#${space.charCodeAt(0)};`) : text;
  }
  const { mark } = item;
  const autolink = mark.name === 'link' ? autolinkOf(item) : null;
  if (autolink !== null) return autolink;
  if (mark.name === 'link') {
    const title = mark.title === null ? '' : ` "${mark.title.replace(/[\\"]/g, '\\$&')}"`;
    return `[${renderItems(item.children, forms, false, true)}](${linkDestination(mark.href, mark.title !== null)}${title})`;
  }
  const form = forms.get(item) ?? FORMS[mark.name][0];
  const inner = renderItems(item.children, forms, false, inLink);
  return TAGS.has(form) ? `<${form}>${inner}</${form}>` : `${form}${inner}${form}`;
}

function emphasisSpans(items: readonly Item[], into: Span[] = []): Span[] {
  for (const item of items) {
    if ('mark' in item) {
      if (item.mark.name !== 'link') into.push(item);
      emphasisSpans(item.children, into);
    }
  }
  return into;
}

// The text and marks of a block, one entry for each stretch of equal marks and each line break.
function flatten(lines: readonly Run[][]): string[] {
  const entries: string[] = [];
  let last = '';
  let text = '';
  const flush = () => {
    if (text) entries.push(`${last}\u0001${text}`);
    text = '';
  };
  lines.forEach((runs, index) => {
    if (index > 0) {
      flush();
      last = '';
      entries.push('\n');
    }
    for (const run of runs) {
      const key = [...run.marks.map((mark) => mark.key), ...(run.code ? ['code'] : [])].sort().join('\u0002');
      if (key !== last) flush();
      last = key;
      text += run.text;
    }
  });
  flush();
  return entries;
}

// Reads inline tokens into runs the way the rich editor does; false where it would not keep them.
function runsOfTokens(tokens: readonly Token[], marks: Mark[], lines: Run[][]): boolean {
  for (const token of tokens) {
    const line = lines[lines.length - 1];
    switch (token.type) {
      case 'text':
        line.push({ text: token.text.replace(/&amp;/g, '&'), marks, code: false });
        break;
      case 'escape':
        line.push({ text: token.text, marks, code: false });
        break;
      case 'codespan':
        line.push({ text: token.text, marks, code: true });
        break;
      case 'br':
        lines.push([]);
        break;
      case 'em':
      case 'strong':
      case 'del': {
        const name = token.type === 'em' ? 'italic' : token.type === 'strong' ? 'bold' : 'strike';
        if (!runsOfTokens(token.tokens ?? [], [...marks, markOf({ type: name })!], lines)) return false;
        break;
      }
      case 'link': {
        const link = markOf({ type: 'link', attrs: { href: token.href, title: token.title || null } })!;
        if (!runsOfTokens(token.tokens ?? [], [...marks, link], lines)) return false;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

function readsBack(markdown: string, expected: string): boolean {
  const lines: Run[][] = [[]];
  const kept = runsOfTokens(lexChapterInline(markdown, { ...chapterMarkedOptions }), [], lines);
  return kept && JSON.stringify(flatten(lines)) === expected;
}

function joinLines(rendered: readonly string[], htmlBreaks: boolean): string {
  let markdown = rendered[0] ?? '';
  for (let i = 1; i < rendered.length; i += 1) {
    // A line break reads back as one only with text on both sides of it.
    const newline = !htmlBreaks && rendered[i - 1] !== '' && rendered[i] !== '';
    markdown += (newline ? '\n' : LINE_BREAK_TAG) + rendered[i];
  }
  return markdown;
}

export interface InlineMarkdownOptions {
  /** Headings hold no line of their own: their breaks are written as tags. */
  htmlBreaks: boolean;
  /** What the block makes of the content's Markdown, such as its line-start escapes. */
  finish: (markdown: string) => string;
}

/** The Markdown of a text block's inline content, chosen so that it reads back the same. */
export function inlineMarkdown(content: readonly JSONContent[], options: InlineMarkdownOptions): string {
  const lines = linesOf(content);
  const trees = lines.map(spanTree);
  const spans = trees.flatMap((tree) => emphasisSpans(tree));
  const render = (forms: Map<Span, Form>) =>
    options.finish(joinLines(trees.map((tree) => renderItems(tree, forms, true, false)), options.htmlBreaks));
  const preferred = render(new Map());
  const expected = JSON.stringify(flatten(lines));
  if (spans.length === 0 || readsBack(preferred, expected)) return preferred;
  // Start from tags everywhere and give each span back the first delimiter that still reads back.
  const tagged = (span: Span) => FORMS[span.mark.name as Exclude<MarkName, 'link'>].at(-1)!;
  const forms = new Map(spans.map((span) => [span, tagged(span)]));
  for (const span of spans) {
    for (const form of FORMS[span.mark.name as Exclude<MarkName, 'link'>].slice(0, -1)) {
      forms.set(span, form);
      if (readsBack(render(forms), expected)) break;
      forms.set(span, tagged(span));
    }
  }
  return render(forms);
}
