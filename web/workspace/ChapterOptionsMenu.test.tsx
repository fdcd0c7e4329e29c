import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ChapterOptionsMenu } from './ChapterOptionsMenu';
import { menuKeyTarget } from './menuKeys';

afterEach(cleanup);

const options = { chapterId: 'c1', top: 10, left: 10 };
const item = (name: string) => screen.getByRole('menuitem', { name });

function openMenu(content: string) {
  const onDismiss = vi.fn();
  render(
    <ChapterOptionsMenu options={options} chapter={{ id: 'c1', title: 'Chapter 1', content }} onAnalyse={() => {}} onDelete={() => {}} onDismiss={onDismiss} />,
  );
  return { onDismiss };
}

const press = (key: string) => fireEvent.keyDown(document.activeElement!, { key });

describe('chapter options menu', () => {
  it('takes the focus on its first item, moves it round with the arrows and leaves Escape to the workspace’s dismissal', () => {
    const { onDismiss } = openMenu('Call me Ishmael.');
    expect(document.activeElement).toBe(item('Analyse this chapter'));
    press('ArrowDown');
    expect(document.activeElement).toBe(item('Delete chapter…'));
    press('ArrowDown');
    expect(document.activeElement).toBe(item('Analyse this chapter'));
    press('ArrowUp');
    expect(document.activeElement).toBe(item('Delete chapter…'));
    press('Escape');
    expect(onDismiss).toHaveBeenCalledTimes(1);
  });

  it('skips a disabled "Analyse this chapter" for a blank chapter', () => {
    openMenu('  ');
    expect(document.activeElement).toBe(item('Delete chapter…'));
    press('ArrowDown');
    expect(document.activeElement).toBe(item('Delete chapter…'));
  });
});

describe('menuKeyTarget', () => {
  it.each([
    ['ArrowDown', 0, 3, 1],
    ['ArrowDown', 2, 3, 0],
    ['ArrowDown', -1, 3, 0],
    ['ArrowUp', 0, 3, 2],
    ['ArrowUp', -1, 3, 2],
    ['ArrowUp', 2, 3, 1],
    ['Home', 2, 3, 0],
    ['End', 0, 3, 2],
    ['Tab', 0, 3, null],
    ['ArrowDown', -1, 0, null],
  ])('%s from %i of %i items: %s', (key, current, count, expected) => {
    expect(menuKeyTarget(key, current, count)).toBe(expected);
  });
});
