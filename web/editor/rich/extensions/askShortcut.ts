import { Extension } from '@tiptap/core';

export interface AskShortcutOptions {
  /** Asks the coach about the selection; true when the key was used. */
  ask: () => boolean;
}

/** Cmd or Ctrl with Shift and Enter asks the writing coach about the selection. */
export const AskShortcut = Extension.create<AskShortcutOptions>({
  name: 'askShortcut',
  priority: 1000,
  addOptions() {
    return { ask: () => false };
  },
  addKeyboardShortcuts() {
    const ask = () => this.options.ask();
    return { 'Meta-Shift-Enter': ask, 'Ctrl-Shift-Enter': ask };
  },
});
