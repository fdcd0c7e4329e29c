import { Editor, type EditorOptions } from '@tiptap/core';

// Every editor a test makes, until the test ends. A mounted editor keeps timers of its view; one
// that outlives the test file fires them after the test page is gone.
const live = new Set<Editor>();

/** An editor that is destroyed when the test that made it ends. */
export function testEditor(options: Partial<EditorOptions>): Editor {
  const editor = new Editor(options);
  live.add(editor);
  return editor;
}

/** Destroys every editor made by `testEditor` since the last call. */
export function destroyTestEditors(): void {
  for (const editor of live) editor.destroy();
  live.clear();
}
