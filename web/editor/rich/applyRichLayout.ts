import type { Editor } from '@tiptap/core';
import { closeHistory } from '@tiptap/pm/history';
import { Fragment, Slice, type Mark, type Node as ProseMirrorNode, type Schema } from '@tiptap/pm/model';
import { sameWords } from '../layout/sameWords';
import type { PassageSelection } from '../types';
import { feedbackHighlightKey, feedbackHighlightRange } from './extensions/feedbackHighlight';
import { passageText } from './passageText';

interface MarkedChar {
  char: string;
  marks: readonly Mark[];
}

const WHITE_SPACE = /\s/;
const INLINE_PASSAGE_NODES = new Set(['text', 'paragraph', 'hardBreak']);

// The passage's visible characters with their formatting, or null when it holds anything but plain paragraphs.
function recordChars(doc: ProseMirrorNode, from: number, to: number): MarkedChar[] | null {
  const chars: MarkedChar[] = [];
  let plain = true;
  doc.nodesBetween(from, to, (node, pos) => {
    if (!INLINE_PASSAGE_NODES.has(node.type.name)) plain = false;
    if (!plain || !node.isText) return plain;
    const text = (node.text ?? '').slice(Math.max(from, pos) - pos, Math.min(to, pos + node.nodeSize) - pos);
    for (const char of text) if (!WHITE_SPACE.test(char)) chars.push({ char, marks: node.marks });
    return false;
  });
  return plain ? chars : null;
}

function edgeSpacing(text: string): { leading: string; trailing: string } {
  return { leading: /^[ \t]*/.exec(text)?.[0] ?? '', trailing: /[ \t]*$/.exec(text)?.[0] ?? '' };
}

// New paragraphs carrying the recorded formatting character by character; null when a word differs.
function layoutParagraphs(schema: Schema, text: string, chars: readonly MarkedChar[]): ProseMirrorNode[] | null {
  const paragraphs: ProseMirrorNode[] = [];
  let k = 0;
  for (const line of text.split('\n')) {
    if (line.trim() === '') continue;
    const pieces: ProseMirrorNode[] = [];
    for (const char of line) {
      if (WHITE_SPACE.test(char)) {
        pieces.push(schema.text(' ', chars[k]?.marks ?? []));
        continue;
      }
      if (chars[k]?.char !== char) return null;
      pieces.push(schema.text(char, chars[k].marks));
      k += 1;
    }
    paragraphs.push(schema.nodes.paragraph.create(null, Fragment.fromArray(pieces)));
  }
  return k === chars.length && paragraphs.length > 0 ? paragraphs : null;
}

/** Replaces the highlighted passage by the layout's paragraphs, keeping every character's formatting. */
export function applyRichLayout(editor: Editor, selection: PassageSelection, layout: string): boolean {
  const { state } = editor;
  const range = feedbackHighlightRange(state);
  if (!range || range.from !== selection.from || range.to !== selection.to) return false;
  if (passageText(state.doc, range.from, range.to) !== selection.text || !sameWords(selection.text, layout)) return false;
  const chars = recordChars(state.doc, range.from, range.to);
  if (!chars) return false;
  const { leading, trailing } = edgeSpacing(selection.text);
  const paragraphs = layoutParagraphs(state.schema, leading + layout.trim() + trailing, chars);
  if (!paragraphs) return false;
  const tr = closeHistory(state.tr)
    .replace(range.from, range.to, new Slice(Fragment.fromArray(paragraphs), 1, 1))
    .setMeta(feedbackHighlightKey, null);
  editor.view.dispatch(tr);
  // An empty transaction closes the undo group, so one undo restores the passage.
  editor.view.dispatch(closeHistory(editor.state.tr));
  return true;
}
