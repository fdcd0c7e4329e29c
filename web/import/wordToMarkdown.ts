import { convertWordOffPage, loadConvertersOffPage } from './convertWordOffPage';
import { unpackWord } from './unpackWord';
import { wordCharacterStyles } from './wordCharacterStyles';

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
  await loadConvertersOffPage(signal);
  const { archive, stylesXml } = await unpackWord(bytes, signal);
  const { markdown, messages, images } = await convertWordOffPage({ archive, styles: wordCharacterStyles(stylesXml) }, signal);
  signal?.throwIfAborted();
  const warnings = [...(images > 0 ? [imageNote(images)] : []), ...messages, LAYOUT_NOTE];
  return { markdown, warnings };
}
