import { Extension } from '@tiptap/core';
import { Selection } from '@tiptap/pm/state';

/**
 * Ctrl+Home puts the caret at the start of the chapter. The editor moves it itself: moved by the
 * browser within a moment of the editor taking the focus, a caret at the very start looks to the
 * editor like the browser's own reset on focus, and is put back where it was, so the key would
 * do nothing and the keys after it would act at the wrong place.
 */
export const ChapterStartKey = Extension.create({
  name: 'chapterStartKey',
  addKeyboardShortcuts() {
    return {
      'Ctrl-Home': ({ editor }) =>
        editor.commands.command(({ tr, dispatch }) => {
          dispatch?.(tr.setSelection(Selection.atStart(tr.doc)).scrollIntoView());
          return true;
        }),
    };
  },
});
