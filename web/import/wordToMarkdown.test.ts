import { readFileSync } from 'node:fs';
import { describe, expect, it, vi } from 'vitest';
import { IMAGE_PLACEHOLDER } from './htmlToMarkdown';
import { readManuscript } from './readManuscript';
import { LAYOUT_NOTE, imageNote } from './wordToMarkdown';

// Word's converter stands in here, so that one document can hold pictures and repeated
// messages; the HTML converter is the real one.
vi.mock('./loadConverters', async (importOriginal) => {
  const { loadConverters } = await importOriginal<typeof import('./loadConverters')>();
  const { TurndownService, gfm } = await loadConverters();
  type ImageConverter = () => Promise<{ src: string; alt: string }>;
  const mammoth = {
    images: { imgElement: (convert: ImageConverter) => convert },
    convertToHtml: vi.fn(async (_input: unknown, options: { convertImage: ImageConverter }) => {
      const first = await options.convertImage();
      const second = await options.convertImage();
      return {
        value: `<p>A<img src="${first.src}" alt="${first.alt}"></p><p><img alt="${second.alt}"></p>`,
        messages: ['Unrecognised style: Quote', 'Unrecognised style: Quote', 'Unsupported field'].map((message) => ({ message })),
      };
    }),
  };
  return { loadConverters: async () => ({ mammoth, TurndownService, gfm }) };
});

describe('readManuscript of a Word file', () => {
  it('notes the pictures first, then each of the converter’s messages once, then the layout note', async () => {
    const word = readFileSync(`${import.meta.dirname}/../../../shared/corpus/docx/empty.docx`);
    const read = await readManuscript(new File([new Uint8Array(word)], 'Story.docx'));
    expect(read.markdown).toBe(`A${IMAGE_PLACEHOLDER}\n\n${IMAGE_PLACEHOLDER}`);
    expect(read.warnings).toEqual([imageNote(2), 'Unrecognised style: Quote', 'Unsupported field', LAYOUT_NOTE]);
  });
});
