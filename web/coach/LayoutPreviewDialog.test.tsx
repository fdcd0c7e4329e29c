import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { applyFailedText, LayoutPreviewDialog, staleText } from './LayoutPreviewDialog';

afterEach(cleanup);

const preview = {
  original: 'One two. Three four.',
  layout: 'One two.\n\nThree four.',
  explanation: 'A pause after the first sentence.',
  selection: { from: 1, to: 21, text: 'One two. Three four.' },
};
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

function show(stale: boolean, applies = true) {
  const onApply = vi.fn(() => applies);
  const onClose = vi.fn();
  const view = render(<LayoutPreviewDialog preview={preview} stale={stale} onApply={onApply} onClose={onClose} />);
  return { onApply, onClose, view };
}

describe('layout preview', () => {
  it('shows both passages and the explanation, and applies then closes', () => {
    const { onApply, onClose } = show(false);
    expect(screen.getByRole('heading', { name: 'One possible layout' })).toBeTruthy();
    const passages = [...document.querySelectorAll('.layout-passage')].map((block) => block.textContent);
    expect(passages).toEqual([preview.original, preview.layout]);
    expect(screen.getByText(preview.explanation)).toBeTruthy();
    expect(screen.queryByText(staleText)).toBeNull();
    fireEvent.click(button('Use this layout'));
    expect(onApply).toHaveBeenCalledOnce();
    expect(onClose).toHaveBeenCalledOnce();
  });

  it('a stale preview says so and cannot be applied', () => {
    const { onApply } = show(true);
    expect(screen.getByRole('status').textContent).toBe(staleText);
    expect(button('Use this layout').disabled).toBe(true);
    fireEvent.click(button('Use this layout'));
    expect(onApply).not.toHaveBeenCalled();
  });

  it('stays open with the failure text when the editor refuses the layout', () => {
    const { onClose } = show(false, false);
    fireEvent.click(button('Use this layout'));
    expect(screen.getByRole('alert').textContent).toBe(applyFailedText);
    expect(onClose).not.toHaveBeenCalled();
  });

  it('Keep original and Escape close it; closing gives the focus back', () => {
    const opener = document.createElement('button');
    document.body.append(opener);
    opener.focus();
    const { onClose, view } = show(false);
    fireEvent.click(button('Keep original'));
    const cancel = new Event('cancel', { cancelable: true });
    act(() => void document.querySelector('dialog')!.dispatchEvent(cancel));
    expect(cancel.defaultPrevented).toBe(true);
    expect(onClose).toHaveBeenCalledTimes(2);
    button('Keep original').focus();
    view.unmount();
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });
});
