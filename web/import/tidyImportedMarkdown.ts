import { beginsPlainly } from './beginsPlainly';
import { FenceState } from './fenceState';
import { isBlankOfEntities } from './noBreakSpaces';

const isIndentedCode = (line: string) => line.startsWith('    ') || line.startsWith('\t');

/**
 * Outside code, drops leading blank lines and folds each run of blank or no-break-space
 * lines into one empty line; code blocks stay exactly as they were.
 */
export function tidyImportedMarkdown(markdown: string): string {
  const fence = new FenceState();
  let inIndentedBlock = false;
  const kept: string[] = [];
  for (const line of markdown.split('\n')) {
    if (beginsPlainly(line)) {
      // Kept as it is; outside code it ends an indented block.
      kept.push(line);
      if (!fence.inside) inIndentedBlock = false;
      continue;
    }
    const blank = line.trim() === '';
    if (fence.step(line) || fence.inside) {
      kept.push(line);
    } else if (isIndentedCode(line) && !blank) {
      kept.push(line);
      inIndentedBlock = true;
    } else if (inIndentedBlock && blank) {
      kept.push(line);
    } else {
      inIndentedBlock = false;
      if (!(blank || (line.includes('&') && isBlankOfEntities(line)))) kept.push(line);
      else if (kept.length > 0 && kept[kept.length - 1] !== '') kept.push('');
    }
  }
  while (kept.length > 0 && kept[kept.length - 1] === '') kept.pop();
  return kept.join('\n');
}
