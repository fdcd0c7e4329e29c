export { ChapterEditor } from './ChapterEditor';
export { needsSourceMode } from './needsSourceMode';
export { RichChapterEditor } from './rich/RichChapterEditor';
export { SourceChapterEditor } from './source/SourceChapterEditor';
export { editorExtensions } from './rich/editorExtensions';
export { FeedbackHighlight, feedbackHighlightKey, type FeedbackHighlightValue } from './rich/extensions/feedbackHighlight';
export { Proofreading, proofreadingKey } from './rich/extensions/proofreading';
export { markSelection } from './rich/markSelection';
export { applyRichLayout } from './rich/applyRichLayout';
export { richProofText } from './rich/richProofText';
export { sourceProofText } from './source/sourceProofText';
export { sameWords } from './layout/sameWords';
export { shiftHighlightRange } from './layout/shiftHighlightRange';
export type { StoredCursor } from './rich/cursorMemory';
export type { UndoEntry } from './source/sourceHistory';
export type {
  ChapterEditorHandle,
  ChapterEditorProps,
  FeedbackKind,
  FormatKind,
  PassageSelection,
} from './types';
export type {
  ProofAnchor,
  ProofIssue,
  ProofKind,
  ProofText,
  ProofreaderHandle,
  ProofreaderHost,
  ProofreaderProps,
  ProofreaderSlot,
} from './proofreading/types';
