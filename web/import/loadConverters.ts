// The Word converters are large, so they are fetched only at the first Word import, all
// three together; the module loader keeps them for later imports.

export async function loadConverters() {
  const [mammoth, turndown, gfmPlugin] = await Promise.all([
    import('mammoth/mammoth.browser.js'),
    import('turndown'),
    import('@joplin/turndown-plugin-gfm'),
  ]);
  return { mammoth: mammoth.default, TurndownService: turndown.default, gfm: gfmPlugin.gfm };
}
