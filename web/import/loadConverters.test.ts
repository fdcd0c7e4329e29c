import { readFileSync } from 'node:fs';
import { describe, expect, it, vi } from 'vitest';
import { readManuscript } from './readManuscript';

// Each converter module notes when it is loaded; the module loader keeps it afterwards.
const loaded = vi.hoisted(() => [] as string[]);
vi.mock('mammoth/mammoth.browser.js', async (importOriginal) => {
  loaded.push('mammoth');
  return importOriginal();
});
vi.mock('turndown', async (importOriginal) => {
  loaded.push('turndown');
  return importOriginal();
});
vi.mock('@joplin/turndown-plugin-gfm', async (importOriginal) => {
  loaded.push('gfm');
  return importOriginal();
});

const corpus = `${import.meta.dirname}/../../../shared/corpus`;
const fileOf = (name: string, bytes: Uint8Array | string) => new File([bytes as BlobPart], name);

describe('the Word converters', () => {
  it('are loaded only at the first Word import, all three together', async () => {
    await readManuscript(fileOf('Story.md', '# A'));
    await readManuscript(fileOf('Story.txt', 'A'));
    expect(loaded).toEqual([]);
    const word = readFileSync(`${corpus}/docx/single-paragraph.docx`);
    await readManuscript(fileOf('Story.docx', word));
    expect([...loaded].sort()).toEqual(['gfm', 'mammoth', 'turndown']);
    await readManuscript(fileOf('Again.docx', word));
    expect(loaded).toHaveLength(3);
  });
});
