import { FenceState } from './fenceState';

// Markdown written by converters gathers every link reference definition and footnote at the
// end of the file, so once it is cut into chapters only the last one holds them and the links
// and notes of the others no longer resolve. Each definition goes to the chapters that use it;
// one that no chapter uses, or that its own chapter uses, stays where it was.

interface Content {
  content: string;
}

interface Definition {
  label: string;
  from: number;
  to: number;
}

interface PlacedDefinition extends Definition {
  text: string;
  chapter: number;
}

const linkDefinition = /^ {0,3}\[([^\]]+)\]:[ \t]*\S/;
const footnoteDefinition = /^ {0,3}\[\^([^\]]+)\]:/;
const continues = (line: string) => line.startsWith('    ') || line.startsWith('\t') || line.trim() === '';
// A label matches whatever its letter case and however its white space runs.
const normalised = (label: string) => label.trim().replace(/\s+/g, ' ').toLowerCase();

interface Read {
  definitions: Definition[];
  uses: Set<string>;
  lines: string[];
}

// The definitions of a chapter, each with its lines [from, to), and every label it uses.
function read(content: string): Read {
  const lines = content.split('\n');
  const definitions: Read['definitions'] = [];
  const uses = new Set<string>();
  const fence = new FenceState();
  for (let at = 0; at < lines.length; at += 1) {
    const line = lines[at];
    if (fence.step(line) || fence.inside) continue;
    const footnote = footnoteDefinition.exec(line);
    const link = footnote ? null : linkDefinition.exec(line);
    if (footnote || link) {
      let to = at + 1;
      if (footnote) {
        while (to < lines.length && continues(lines[to])) to += 1;
        while (to > at + 1 && lines[to - 1].trim() === '') to -= 1;
      }
      definitions.push({ label: footnote ? `^${normalised(footnote[1])}` : normalised(link![1]), from: at, to });
      at = to - 1;
      continue;
    }
    if (line.includes('[')) for (const used of line.matchAll(/\[([^[\]]+)\]/g)) uses.add(normalised(used[1]));
  }
  return { definitions, uses, lines };
}

// The content less the lines of the definitions that moved, each with the blank line after it.
function without(lines: readonly string[], moved: readonly Definition[]): string {
  const dropped = new Set<number>();
  for (const { from, to } of moved) {
    for (let at = from; at < to; at += 1) dropped.add(at);
    if (to < lines.length && lines[to].trim() === '') dropped.add(to);
  }
  return lines.filter((_line, at) => !dropped.has(at)).join('\n');
}

function withAppended(content: string, texts: readonly string[]): string {
  const body = content.trimEnd();
  let ending = content.length;
  while (ending > 0 && content[ending - 1] === '\n') ending -= 1;
  return `${body}${body === '' ? '' : '\n\n'}${texts.join('\n\n')}${content.slice(ending)}`;
}

/** The chapters with each link reference definition and footnote in the chapters that use it. */
export function withOwnReferences<Chapter extends Content>(chapters: readonly Chapter[]): Chapter[] {
  if (!chapters.some((chapter) => chapter.content.includes(']:'))) return [...chapters];
  const readings = chapters.map((chapter) => read(chapter.content));
  // The first definition of a label is the one that counts.
  const first = new Map<string, PlacedDefinition>();
  readings.forEach(({ definitions, lines }, chapter) => {
    for (const definition of definitions) {
      if (!first.has(definition.label)) first.set(definition.label, { ...definition, text: lines.slice(definition.from, definition.to).join('\n'), chapter });
    }
  });
  const held = readings.map(({ definitions }) => new Set(definitions.map((definition) => definition.label)));
  const users = (label: string) => readings.flatMap((reading, chapter) => (reading.uses.has(label) ? [chapter] : []));
  const moved = readings.map((): Definition[] => []);
  const received = readings.map((): string[] => []);
  for (const definition of first.values()) {
    const using = users(definition.label);
    if (using.length > 0 && !using.includes(definition.chapter)) moved[definition.chapter].push(definition);
    for (const chapter of using) if (!held[chapter].has(definition.label)) received[chapter].push(definition.text);
  }
  return chapters.map((chapter, index) => {
    if (moved[index].length === 0 && received[index].length === 0) return chapter;
    const kept = moved[index].length === 0 ? chapter.content : without(readings[index].lines, moved[index]);
    return { ...chapter, content: received[index].length === 0 ? kept : withAppended(kept, received[index]) };
  });
}
