import { editBetween, type TextEdit } from '../layout/shiftHighlightRange';
import { windowAround, type SourceWindow } from './sourceWindow';

/**
 * The chapter's whole Markdown as the source editor holds it: the text before the window, the
 * window shown in the text area, and the text after it. An ordinary chapter is one window.
 */
export class WindowedText {
  private before = '';
  private after = '';
  /** What the text area holds. */
  value: string;

  constructor(
    text: string,
    /** Whether the text area holds only a window of the text. */
    readonly windowed: boolean,
  ) {
    this.value = text;
    if (windowed) this.place(windowAround(text, 0, 0));
  }

  get start(): number {
    return this.before.length;
  }

  get end(): number {
    return this.before.length + this.value.length;
  }

  get length(): number {
    return this.end + this.after.length;
  }

  /** Whether some of the text lies outside the window on that side. */
  hasMore(forward: boolean): boolean {
    return (forward ? this.after : this.before).length > 0;
  }

  whole(): string {
    return this.before + this.value + this.after;
  }

  slice(from: number, to: number): string {
    const { start, end } = this;
    return from >= start && to <= end ? this.value.slice(from - start, to - start) : this.whole().slice(from, to);
  }

  /** Takes what the text area now holds; answers the edit in whole-text offsets. */
  typed(value: string): TextEdit {
    const edit = editBetween(this.value, value);
    this.value = value;
    return { from: edit.from + this.start, oldEnd: edit.oldEnd + this.start, newEnd: edit.newEnd + this.start };
  }

  /**
   * Takes a new whole text that the page made. An edit inside the window keeps the text around
   * it; any other puts the window around `caret`. Answers the edit and whether the window moved.
   */
  replaced(text: string, caret: number): { edit: TextEdit; moved: boolean } {
    const edit = editBetween(this.whole(), text);
    if (edit.from >= this.start && edit.oldEnd <= this.end) {
      this.value = text.slice(this.start, text.length - this.after.length);
      return { edit, moved: false };
    }
    this.before = text;
    this.value = '';
    this.after = '';
    this.place(windowAround(text, caret, caret));
    return { edit, moved: true };
  }

  /** Shows the stretch `window` of the whole text. */
  place(window: SourceWindow): void {
    const text = this.whole();
    this.before = text.slice(0, window.start);
    this.value = text.slice(window.start, window.end);
    this.after = text.slice(window.end);
  }
}
