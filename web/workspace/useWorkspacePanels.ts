// Which of the workspace's panels, menus and dialogs are open, and the rules that open and
// close them together: at most one of the sidebar, the writing-support panel, the coach
// panel and the overview is open at a time.

import { useState, type RefObject } from 'react';
import type { ChapterEditorHandle } from '../editor';
import type { Chapter } from './book';
import type { ChapterOptions } from './chapterOptionsPlacement';
import { newCoachSession, type CoachKind, type CoachSession, type CoachSessionFields } from './coachSession';
import type { ScribbleScope } from './notesEdits';
import { pressedOutside } from './pointerRules';

const nextFrame = (action: () => void) => requestAnimationFrame(action);

export function useWorkspacePanels(editorHandle: RefObject<ChapterEditorHandle | null>) {
  const [coachSession, setCoachSession] = useState<CoachSession | null>(null);
  const [supportSize, setSupportSize] = useState({ width: 340, height: 0 });
  const [supportOpen, setSupportOpen] = useState(false);
  const [formattingOpen, setFormattingOpen] = useState(false);
  const [scribblesOpen, setScribblesOpen] = useState(false);
  const [scribbleScope, setScribbleScope] = useState<ScribbleScope>('chapter');
  const [overviewOpen, setOverviewOpen] = useState(false);
  const [navigationOpen, setNavigationOpen] = useState(false);
  const [bookMenuOpen, setBookMenuOpen] = useState(false);
  const [deleteBookOpen, setDeleteBookOpen] = useState(false);
  const [chapterOptions, setChapterOptions] = useState<ChapterOptions | null>(null);
  const [chapterToDelete, setChapterToDelete] = useState<Chapter | null>(null);
  const [recentlyDeletedOpen, setRecentlyDeletedOpen] = useState(false);
  const [bookMenuError, setBookMenuError] = useState('');
  const [newBookOpen, setNewBookOpen] = useState(false);

  // The window's Escape listener keeps the first render's closeOnEscape: it, and all it
  // calls, use only state setters and refs.
  const clearHighlight = () => editorHandle.current?.clearFeedback();
  const focusEditorNextFrame = () => nextFrame(() => editorHandle.current?.focus({ preventScroll: true }));
  // Focus goes back to the control that opened a dialog, or to the editor when a press has hidden it.
  const focusNextFrame = (control: HTMLElement | null) =>
    nextFrame(() => {
      control?.focus();
      if (!control || document.activeElement !== control) editorHandle.current?.focus({ preventScroll: true });
    });
  const closeSupport = () => {
    setSupportOpen(false);
    setFormattingOpen(false);
    setScribblesOpen(false);
  };
  const endCoachSession = () => {
    setCoachSession(null);
    clearHighlight();
  };
  const closePanels = () => {
    closeSupport();
    setNavigationOpen(false);
    setBookMenuOpen(false);
    setOverviewOpen(false);
    endCoachSession();
    focusEditorNextFrame();
  };
  const closeOnEscape = () => {
    closePanels();
    setChapterOptions(null);
  };
  const openCoachSession = (kind: CoachKind, fields?: CoachSessionFields) => {
    closeSupport();
    setOverviewOpen(false);
    setBookMenuOpen(false);
    setChapterOptions(null);
    setNavigationOpen(false);
    setCoachSession(newCoachSession(kind, fields));
  };
  const toggleNavigation = () => {
    setNavigationOpen((open) => !open);
    closeSupport();
    setBookMenuOpen(false);
    setOverviewOpen(false);
    endCoachSession();
  };
  const toggleSupport = () => {
    if (supportOpen || coachSession) {
      closePanels();
      return;
    }
    setNavigationOpen(false);
    setOverviewOpen(false);
    setSupportOpen(true);
  };
  const openOverview = () => {
    endCoachSession();
    setOverviewOpen(true);
    setNavigationOpen(false);
  };
  const closeBookMenuFor = (open: (value: boolean) => void) => {
    setBookMenuOpen(false);
    setChapterOptions(null);
    open(true);
  };
  const pressInside = (target: Element) => {
    const outside = pressedOutside(target);
    if (outside.sidebar) setNavigationOpen(false);
    if (outside.bookMenu) setBookMenuOpen(false);
    if (outside.chapterOptions) setChapterOptions(null);
  };

  return {
    coachSession, setCoachSession, supportSize, setSupportSize,
    supportOpen, setSupportOpen, formattingOpen, setFormattingOpen, scribblesOpen, setScribblesOpen, scribbleScope, setScribbleScope,
    overviewOpen, setOverviewOpen, navigationOpen, setNavigationOpen, bookMenuOpen, setBookMenuOpen,
    deleteBookOpen, setDeleteBookOpen, chapterOptions, setChapterOptions, chapterToDelete, setChapterToDelete,
    recentlyDeletedOpen, setRecentlyDeletedOpen, bookMenuError, setBookMenuError, newBookOpen, setNewBookOpen,
    clearHighlight, focusEditorNextFrame, focusNextFrame, endCoachSession, closePanels, closeOnEscape, openCoachSession,
    toggleNavigation, toggleSupport, openOverview, closeBookMenuFor, pressInside,
  };
}

export type WorkspacePanels = ReturnType<typeof useWorkspacePanels>;
