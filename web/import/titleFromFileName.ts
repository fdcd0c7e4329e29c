export const IMPORTED_MANUSCRIPT = 'Imported manuscript';

/** The working title a chosen file suggests: its name without the manuscript extension. */
export function titleFromFileName(fileName: string): string {
  const title = fileName.replace(/\.(docx|md|txt)$/i, '');
  return title === '' ? IMPORTED_MANUSCRIPT : title;
}
