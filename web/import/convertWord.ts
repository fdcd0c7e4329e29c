import { escapeLoneBlockMarkers } from './escapeLoneBlockMarkers';
import { markdownConverter } from './htmlToMarkdown';
import { importFailures } from './importFailures';
import { loadConverters } from './loadConverters';
import { splitAtPageBreaks } from './splitAtPageBreaks';
import { styledRunMarks, styledRunStyleMap } from './styledRunMarks';
import type { StyleMarks } from './wordCharacterStyles';
import { wordHtmlToMarkdown } from './wordNotes';

/** A Word file as unpacked for the converter, with its character styles that set marks. */
export interface WordConversionRequest {
  archive: Uint8Array;
  styles: Map<string, StyleMarks>;
}

/** The document as Markdown, the converter's messages in order, and how many pictures it met. */
export interface WordConversion {
  markdown: string;
  messages: string[];
  images: number;
}

/** The body of an HTML text as parsed where the conversion runs. */
export type HtmlParser = (html: string) => HTMLElement;

/**
 * Word's document as Markdown. Fails with the module loader's error when a converter cannot be
 * loaded, and with the unreadable-file sentence when the Word converter refuses the document.
 */
export async function convertWord({ archive, styles }: WordConversionRequest, parseHtml: HtmlParser): Promise<WordConversion> {
  const { mammoth, TurndownService, gfm } = await loadConverters();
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
  const markdown = escapeLoneBlockMarkers(wordHtmlToMarkdown(parseHtml(html), markdownConverter(TurndownService, gfm)));
  return { markdown, messages, images };
}
