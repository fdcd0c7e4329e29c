import type TurndownService from 'turndown';
import { chooseStarts, findCandidates } from './detectChapters';
import { tidyImportedMarkdown } from './tidyImportedMarkdown';

// The converter gathers every footnote and endnote into one list at the end of the document and
// links each reference mark to its note. A manuscript's chapters are read apart, so each note
// is set as plain text at the end of the chapter that cites it, and its mark stays plain "[1]".

const NOTE_ID = /^(?:footnote|endnote)-\d+$/;
const BACK_LINK = 'a[href^="#footnote-ref-"], a[href^="#endnote-ref-"]';
// Stands just after each reference mark while the text is converted; decoded text never holds
// a lone surrogate.
const CITED_HERE = '\uDFFF';

interface Note {
  id: string;
  mark: string;
  markdown: string;
}

// The first link to each place in the document, found in one walk rather than one for each note.
function firstLinks(body: HTMLElement): Map<string, Element> {
  const links = new Map<string, Element>();
  for (const link of body.querySelectorAll('a[href^="#"]')) {
    const href = link.getAttribute('href')!;
    if (!links.has(href)) links.set(href, link);
  }
  return links;
}

function takeNotes(body: HTMLElement, turndown: TurndownService): Note[] {
  const notes: Note[] = [];
  const links = firstLinks(body);
  for (const item of body.querySelectorAll('li[id]')) {
    if (!NOTE_ID.test(item.id)) continue;
    const mark = links.get(`#${item.id}`)?.textContent ?? '';
    item.querySelectorAll(BACK_LINK).forEach((link) => link.remove());
    const markdown = turndown.turndown(item as unknown as TurndownService.Node).trim();
    notes.push({ id: item.id, mark, markdown: `${turndown.escape(mark)} ${markdown}`.trim() });
    const list = item.parentElement;
    item.remove();
    if (list && list.firstElementChild === null) list.remove();
  }
  return notes;
}

// Each reference mark as plain text followed by the citing sign; answers the cited notes' ids in
// reading order.
function markReferences(body: HTMLElement, notes: readonly Note[]): string[] {
  const cited: string[] = [];
  const ids = new Set(notes.map((note) => note.id));
  for (const link of body.querySelectorAll('a[href^="#"]')) {
    const id = link.getAttribute('href')!.slice(1);
    if (!ids.has(id)) continue;
    const mark = link.parentElement?.nodeName === 'SUP' && link.parentElement.childNodes.length === 1 ? link.parentElement : link;
    mark.replaceWith(body.ownerDocument.createTextNode(`${link.textContent ?? ''}${CITED_HERE}`));
    cited.push(id);
  }
  return cited;
}

// The line of each citing sign, in reading order, with the signs taken out.
function citingLines(lines: string[]): number[] {
  const found: number[] = [];
  lines.forEach((line, index) => {
    if (!line.includes(CITED_HERE)) return;
    for (const c of line) if (c === CITED_HERE) found.push(index);
    lines[index] = line.split(CITED_HERE).join('');
  });
  return found;
}

function placeNotes(markdown: string, notes: readonly Note[], cited: readonly string[]): string {
  const lines = tidyImportedMarkdown(markdown).split('\n');
  const citedAt = citingLines(lines);
  const starts = chooseStarts(findCandidates(lines)).map((start) => start.line);
  const chapterEnd = (line: number) => starts.find((start) => start > line) ?? lines.length;
  const byEnd = new Map<number, string[]>();
  const placed = new Set<string>();
  const byId = new Map(notes.map((note) => [note.id, note]));
  const place = (note: Note, end: number) => {
    placed.add(note.id);
    const atEnd = byEnd.get(end);
    if (atEnd) atEnd.push(note.markdown);
    else byEnd.set(end, [note.markdown]);
  };
  cited.forEach((id, index) => {
    const note = byId.get(id);
    if (note && !placed.has(id)) place(note, index < citedAt.length ? chapterEnd(citedAt[index]) : lines.length);
  });
  for (const note of notes) if (!placed.has(note.id)) place(note, lines.length);
  const out: string[] = [];
  const notesBefore = (end: number) => (byEnd.get(end) ?? []).flatMap((note) => ['', note, '']);
  lines.forEach((line, index) => out.push(...notesBefore(index), line));
  out.push(...notesBefore(lines.length));
  return tidyImportedMarkdown(out.join('\n'));
}

/** Word's HTML, parsed, as Markdown, each note at the end of the chapter that cites it. */
export function wordHtmlToMarkdown(body: HTMLElement, turndown: TurndownService): string {
  const notes = takeNotes(body, turndown);
  if (notes.length === 0) return turndown.turndown(body as unknown as TurndownService.Node);
  const cited = markReferences(body, notes);
  return placeNotes(turndown.turndown(body as unknown as TurndownService.Node), notes, cited);
}
