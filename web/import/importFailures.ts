// The sentences a refused manuscript shows the writer.

export const importFailures = {
  tooLarge: 'Choose a manuscript smaller than 10 MB.',
  wrongType: 'Choose a Word (.docx), Markdown (.md) or text (.txt) file.',
  noText: 'This file has no manuscript text to import.',
  unreadableWord: 'This Word file could not be read. Check that it opens correctly, then save a new .docx copy.',
  wordTooLarge:
    'This Word file unpacks to more than 64 MB, far more than any manuscript. Check that it opens correctly, then save a new .docx copy.',
  notUtf8: 'This file is not UTF-8 text. Save a UTF-8 copy or import a Word (.docx) version.',
  notText: 'This does not look like a readable text manuscript. Try a UTF-8 text or Word file.',
} as const;
