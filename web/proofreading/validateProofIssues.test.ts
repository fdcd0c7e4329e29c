import { describe, expect, it } from 'vitest';
import { richProofText, sourceProofText } from '../editor';
import type { ProofText } from '../editor';
import { Editor } from '@tiptap/core';
import { editorExtensions } from '../editor';
import { proofFailures } from './proofFailures';
import { validateProofIssues } from './validateProofIssues';

const element = (offset: number, text: string, extra: Record<string, unknown> = {}) => ({
  offset, length: text.length, text, kind: 'spelling', message: 'Possible spelling mistake.', replacements: [], ...extra,
});

const whole = (text: string): ProofText => sourceProofText(text);
const validate = (issues: unknown[], text: string, start = 0, chunkText = text.slice(start)) =>
  validateProofIssues({ issues, limited: 0 }, { text: chunkText, start }, whole(text));
const issuesOf = (outcome: ReturnType<typeof validateProofIssues>) => {
  if (!outcome.ok) throw new Error(outcome.error);
  return outcome.value;
};

describe('validateProofIssues', () => {
  it.each([null, [], 'issues', { issues: {} }, { limited: 0 }])('refuses the unreadable reply %j', (reply) => {
    expect(validateProofIssues(reply, { text: 'a', start: 0 }, whole('a'))).toEqual({ ok: false, error: proofFailures.unreadableReply });
  });

  it('keeps a well-formed issue, placed in the whole text and the editor', () => {
    const text = 'Call me Ishmal. And Teh end';
    const [issue] = issuesOf(validate([element(4, 'Teh', { replacements: ['The'] })], text, 16));
    expect(issue).toEqual({
      offset: 20, length: 3, text: 'Teh', kind: 'spelling', message: 'Possible spelling mistake.', replacements: ['The'], from: 20, to: 23,
    });
  });

  it.each([
    ['not an object', 'Teh'],
    ['a fractional offset', { ...element(0, 'Teh'), offset: 0.5 }],
    ['a length given as text', { ...element(0, 'Teh'), length: '3' }],
    ['a negative offset', { ...element(0, 'Teh'), offset: -1 }],
    ['zero length', { ...element(0, 'Teh'), length: 0, text: '' }],
    ['a range past the chunk', element(2, 'h c!')],
    ['text that is not a string', { ...element(0, 'Teh'), text: 3 }],
    ['an unknown kind', element(0, 'Teh', { kind: 'style' })],
    ['a missing message', element(0, 'Teh', { message: undefined })],
    ['replacements that are not a list', element(0, 'Teh', { replacements: 'The' })],
    ['text that no longer matches its offset', element(0, 'Tea')],
  ])('drops an element with %s', (_name, bad) => {
    expect(issuesOf(validate([bad, element(4, 'cat')], 'Teh cat'))).toHaveLength(1);
  });

  it('drops an element whose chunk text differs from the whole text at that offset', () => {
    expect(issuesOf(validateProofIssues({ issues: [element(0, 'Teh')] }, { text: 'Teh', start: 0 }, whole('The')))).toEqual([]);
  });

  it('looks at only the first 200 elements of a reply', () => {
    const text = 'x '.repeat(250);
    const reply = Array.from({ length: 250 }, (_, i) => element(2 * i, 'x'));
    expect(issuesOf(validate(reply, text))).toHaveLength(200);
  });

  it('offers only usable replacements, at most five, and cuts the message to 1,000 units', () => {
    const replacements = ['teh', 'Teh', 'x'.repeat(201), 'a\rb', 'a\nb', 'a\0b', '', 'The', 'Ten', 'Tea', 'Tech', 'Tel'];
    const [issue] = issuesOf(validate([element(0, 'Teh', { replacements: [...replacements, 7], message: 'm'.repeat(1200) })], 'Teh'));
    expect(issue.replacements).toEqual(['teh', '', 'The', 'Ten', 'Tea']);
    expect(issue.message).toHaveLength(1000);
  });

  describe('rich text model', () => {
    const doc = (markdown: string) => {
      const editor = new Editor({ extensions: editorExtensions(), content: markdown, contentType: 'markdown' });
      const text = richProofText(editor.state.doc);
      editor.destroy();
      return text;
    };

    it('maps issues to document positions and drops those across a block or a hard break', () => {
      const model = doc('Teh cat\n\nsat  \nmatt');
      expect(model.text).toBe('Teh cat\n\nsat\nmatt');
      const reply = { issues: [element(0, 'Teh'), element(4, 'cat\n\nsat'), element(9, 'sat'), element(11, 't\nm'), element(13, 'matt')] };
      const issues = issuesOf(validateProofIssues(reply, { text: model.text, start: 0 }, model));
      expect(issues.map((issue) => [issue.text, issue.from, issue.to])).toEqual([
        ['Teh', 1, 4],
        ['sat', 10, 13],
        ['matt', 14, 18],
      ]);
    });
  });
});
