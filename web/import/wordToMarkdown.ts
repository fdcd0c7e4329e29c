import { escapeLoneBlockMarkers } from './escapeLoneBlockMarkers';
import { markdownConverter } from './htmlToMarkdown';
import { importFailures } from './importFailures';
import { loadConverters } from './loadConverters';
import { splitAtPageBreaks } from './splitAtPageBreaks';
import { styledRunMarks, styledRunStyleMap } from './styledRunMarks';
import { unpackWord } from './unpackWord';
import { wordCharacterStyles } from './wordCharacterStyles';
import { wordHtmlToMarkdown } from './wordNotes';

export const LAYOUT_NOTE =
  'Word page layout, comments and tracked-change history are not retained. Review the preview against your original file.';

export function imageNote(count: number): string {
  return `${count} image${count === 1 ? ' is' : 's are'} kept in the original Word file; placeholders appear in the imported text.`;
}

/** A Word document as Markdown, with the notes the writer should read about what was lost. */
export async function wordToMarkdown(
  bytes: Uint8Array,
  signal?: AbortSignal,
): Promise<{ markdown: string; warnings: string[] }> {
  const { mammoth, TurndownService, gfm } = await loadConverters();
  const { archive, stylesXml } = await unpackWord(bytes, signal);
  const styles = wordCharacterStyles(stylesXml);
  let images = 0;
  // The image data is never read: the writer's original file keeps the pictures.
  const countImage = async () => {
    images += 1;
    return { src: '', alt: 'Image from original Word file' };
  };
  let html: string;
  let messages: string[];
  try {
    const result = await mammoth.convertToHtml(
      { arrayBuffer: archive.buffer as ArrayBuffer },
      {
        externalFileAccess: false,
        ignoreEmptyParagraphs: false,
        convertImage: mammoth.images.imgElement(countImage),
        styleMap: styledRunStyleMap(styles),
        transformDocument: (document) => styledRunMarks(splitAtPageBreaks(document), styles),
      },
    );
    html = result.value;
    messages = result.messages.map((message) => message.message);
  } catch {
    throw new Error(importFailures.unreadableWord);
  }
  signal?.throwIfAborted();
  const markdown = escapeLoneBlockMarkers(wordHtmlToMarkdown(html, markdownConverter(TurndownService, gfm)));
  const warnings = [...(images > 0 ? [imageNote(images)] : []), ...messages, LAYOUT_NOTE];
  return { markdown, warnings };
}
