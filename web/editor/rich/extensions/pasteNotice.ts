import type { Editor } from '@tiptap/core';

// A paste this long keeps the window busy for more than a moment (the whole novel, about two
// seconds): the editor first says it is pasting, and the paste waits until that has been shown.
export const LONG_PASTE = 30_000;

export const PASTING_TEXT = 'Pasting…';

// One live region beside the editing surface, there before it speaks, so it is announced.
function noticeOf(editor: Editor): HTMLElement | null {
  const holder = editor.view.dom.parentElement;
  if (!holder) return null;
  let notice = holder.querySelector<HTMLElement>(':scope > .paste-notice');
  if (!notice) {
    notice = document.createElement('p');
    notice.className = 'paste-notice';
    notice.setAttribute('role', 'status');
    notice.append(document.createElement('span'));
    holder.prepend(notice);
  }
  return notice.firstElementChild as HTMLElement;
}

function showBusy(editor: Editor, busy: boolean): void {
  const text = noticeOf(editor);
  if (text) text.textContent = busy ? PASTING_TEXT : '';
  if (busy) editor.view.dom.setAttribute('aria-busy', 'true');
  else editor.view.dom.removeAttribute('aria-busy');
}

/** Runs `paste` at once for a short text; for a long one after the notice has been painted. */
export function pasteWithNotice(editor: Editor, length: number, paste: () => void): void {
  if (length < LONG_PASTE) {
    paste();
    return;
  }
  showBusy(editor, true);
  // After the frame that shows the notice: a task queued from the frame's callback runs once it is painted.
  requestAnimationFrame(() =>
    setTimeout(() => {
      if (editor.isDestroyed) return;
      try {
        paste();
      } finally {
        showBusy(editor, false);
      }
    }, 0),
  );
}
