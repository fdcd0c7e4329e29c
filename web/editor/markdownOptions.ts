/** The Markdown dialect of chapters: GitHub-flavoured, with single line breaks kept. */
export const chapterMarkedOptions = { gfm: true, breaks: true } as const;
