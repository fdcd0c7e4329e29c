import { describe, expect, it } from 'vitest';
import { editorExtensions } from './editorExtensions';
import { applyRichLayout } from './applyRichLayout';
import { FeedbackHighlight, feedbackHighlightRange } from './extensions/feedbackHighlight';
import { markSelection } from './markSelection';
import { testEditor } from '../testing/testEditors';

function highlighted(markdown: string, from: number, to: number) {
  const editor = testEditor({ extensions: [...editorExtensions(), FeedbackHighlight], content: markdown, contentType: 'markdown' });
  editor.commands.setTextSelection({ from, to });
  const selection = markSelection(editor)!;
  return { editor, selection };
}

describe('applyRichLayout', () => {
  it('splits the passage into paragraphs, keeping each character\'s marks, as one undo step', () => {
    const markdown = 'Start. One **two** three [four](https://x.y) five. End.';
    const { editor, selection } = highlighted(markdown, 8, 32);
    expect(selection.text).toBe('One two three four five.');
    expect(applyRichLayout(editor, selection, 'One two\nthree four\n\n\nfive.')).toBe(true);
    expect(editor.getMarkdown()).toBe('Start. One **two**\n\nthree [four](https://x.y)\n\nfive. End.');
    expect(feedbackHighlightRange(editor.state)).toBeNull();
    editor.commands.undo();
    expect(editor.getMarkdown()).toBe(markdown);
  });

  it('turns a tab into a plain space carrying the bold of the word after it', () => {
    const { editor, selection } = highlighted('a **b**', 1, 5);
    expect(applyRichLayout(editor, selection, 'a\tb')).toBe(true);
    expect(editor.getJSON().content![0].content).toEqual([
      { type: 'text', text: 'a' },
      { type: 'text', text: ' b', marks: [{ type: 'bold' }] },
    ]);
  });

  it.each([
    ['a changed word', 'Plain words here.', [1, 18], 'Plain word here.'],
    ['a passage reaching into a list', 'Intro text\n\n- item one', [1, 20], 'Intro text item one'],
    ['a passage in a heading', '## Heading words', [1, 14], 'Heading\nwords'],
  ])('refuses %s and leaves the chapter alone', (_name, markdown, [from, to], layout) => {
    const { editor, selection } = highlighted(markdown, from, to);
    expect(applyRichLayout(editor, selection, layout)).toBe(false);
    expect(editor.getMarkdown()).toBe(markdown);
  });

  it('refuses once the highlighted passage has moved', () => {
    const { editor, selection } = highlighted('Some words here.', 6, 11);
    editor.commands.insertContentAt(1, 'X');
    expect(applyRichLayout(editor, selection, 'words')).toBe(false);
  });
});
