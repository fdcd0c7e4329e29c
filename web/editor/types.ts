import type { Ref } from 'react';
import type { ProofreaderSlot } from './proofreading/types';

/** A selected passage. Rich editor: document positions; source editor: UTF-16 indices. */
export interface PassageSelection {
  from: number;
  to: number;
  text: string;
}

/** The only kind of coach question the editor asks for. */
export type FeedbackKind = 'ask';

export type FormatKind = 'bold' | 'italic' | 'heading';

/** What the workspace calls on the mounted chapter editor. */
export interface ChapterEditorHandle {
  selectionAction(kind: FeedbackKind): boolean;
  /** "bold", "italic", or any other kind for a level-2 heading. */
  format(kind: FormatKind | (string & {})): void;
  focus(options?: FocusOptions): void;
  applyLayout(selection: PassageSelection, layout: string): boolean;
  clearFeedback(): void;
}

export interface ChapterEditorProps {
  /** Book identifier, a colon and the chapter identifier; keys the cursor memory. */
  chapterId: string;
  /** Read once, when the editor is created. */
  initialContent: string;
  onChange?: (markdown: string) => void;
  onFeedback?: (selection: PassageSelection, kind: FeedbackKind) => void;
  onFeedbackChange?: (selection: PassageSelection | null) => void;
  /** Rendered beside the editor once the editor exists; absent until proofreading is wired in. */
  proofreader?: ProofreaderSlot;
  ref?: Ref<ChapterEditorHandle>;
}
