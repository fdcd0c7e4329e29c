import { useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import { Proofreader } from '../proofreading';
import { ChapterEditor, type ChapterEditorHandle, type FeedbackKind, type PassageSelection } from '../editor';
import { CoachPanel } from '../coach/CoachPanel';
import { NewBookDialog } from '../import/NewBookDialog';
import type { Book, Chapter } from './book';
import { BookMenu } from './BookMenu';
import { appendChapter, joinChapterTitle } from './bookOperations';
import { ChapterOptionsMenu } from './ChapterOptionsMenu';
import { placeChapterOptions } from './chapterOptionsPlacement';
import type { ChapterListActions } from './ChapterList';
import { ChapterSidebar } from './ChapterSidebar';
import { chapterWordCounter } from './chapterWordCounts';
import { trackPassage } from './coachSession';
import { DeleteBookDialog } from './DeleteBookDialog';
import { DeleteChapterDialog } from './DeleteChapterDialog';
import { freshId } from './freshId';
import { withScribbles, type ScribbleScope } from './notesEdits';
import { OverviewPanel } from './OverviewPanel';
import { failureText, type PersistenceLoop } from './persistence';
import { RecentlyDeletedDialog } from './RecentlyDeletedDialog';
import { ScribblesPage } from './ScribblesPage';
import { useRichEditorOpen } from './useRichEditorOpen';
import type { WorkspacePanels } from './useWorkspacePanels';
import { useAfterFirstFrame } from './useAfterFirstFrame';
import { useChapterLabels } from './useChapterLabels';
import { WindowBar } from './WindowBar';
import type { WorkspaceOperations } from './workspaceOperations';
import { WritingPane } from './WritingPane';
import { WritingSupportPanel } from './WritingSupportPanel';

// The open book's workspace: window bar, sidebar, panels, dialogs and the writing pane.
// Every change of the book goes through the persistence loop.

interface WorkspaceProps {
  book: Book;
  chapter: Chapter;
  errorText: string;
  saveStatus: string;
  operationBusy: boolean;
  persistence: PersistenceLoop;
  operations: WorkspaceOperations;
  panels: WorkspacePanels;
  editorHandle: RefObject<ChapterEditorHandle | null>;
}

export function Workspace(props: WorkspaceProps) {
  const { book, chapter, persistence, operations, panels, editorHandle } = props;
  const bookMenuToggle = useRef<HTMLButtonElement | null>(null);
  const overviewButton = useRef<HTMLButtonElement | null>(null);
  // The "⋯" button that opened the chapter options menu, to which focus returns from the menu and its dialog.
  const chapterOptionsButton = useRef<HTMLButtonElement | null>(null);
  const [wordCounter] = useState(chapterWordCounter);
  const labels = useChapterLabels(book.chapters);
  const chapterIndex = book.chapters.indexOf(chapter);
  const label = labels[chapterIndex];
  // The sidebar is closed when the workspace opens: its rows and the whole book's count wait
  // until the chapter has been shown.
  const sidebarFilled = useAfterFirstFrame() || panels.navigationOpen;
  const wordCounts = wordCounter.count(sidebarFilled ? book.chapters : [chapter]);
  const chapterWords = wordCounts[sidebarFilled ? chapterIndex : 0];
  const bookWords = sidebarFilled ? wordCounts.reduce((sum, count) => sum + count, 0) : null;
  const { chapterOptions, chapterToDelete, coachSession, supportSize } = panels;
  const editorKey = `${book.id}:${chapter.id}`;
  const richEditorOpen = useRichEditorOpen(editorKey, chapter.content);

  const saveNow = () => void persistence.saveNow();
  const editLatest = (change: (latest: Book) => Book) => {
    const latest = persistence.latestBook;
    if (latest) persistence.editBook(change(latest));
  };
  const makeActive = (chapterId: string) => {
    if (persistence.latestBook?.activeId !== chapterId) editLatest((latest) => ({ ...latest, activeId: chapterId }));
  };

  const analyseChapter = (chapterId: string) => {
    const content = persistence.latestBook?.chapters.find((c) => c.id === chapterId)?.content;
    if (content === undefined || content.trim() === '') return;
    panels.clearHighlight();
    makeActive(chapterId);
    panels.openCoachSession('chapter', { chapterText: content });
  };
  const askAboutSelection = (selection: PassageSelection, kind: FeedbackKind) =>
    panels.openCoachSession(kind, { selection });
  const editScribbles = (scope: ScribbleScope, chapterId: string, text: string) =>
    editLatest((latest) => ({ ...latest, notes: withScribbles(latest.notes, scope, chapterId, text) }));
  const ask = () => {
    if (editorHandle.current?.selectionAction('ask')) return;
    panels.clearHighlight();
    panels.openCoachSession('general');
  };
  const chooseChapter = (chapterId: string) => {
    panels.setChapterOptions(null);
    makeActive(chapterId);
    panels.closePanels();
  };
  const toggleChapterOptions = (chapterId: string, button: HTMLButtonElement) => {
    if (chapterOptions?.chapterId === chapterId) {
      panels.setChapterOptions(null);
      return;
    }
    chapterOptionsButton.current = button;
    const viewport = { width: window.innerWidth, height: window.innerHeight };
    panels.setChapterOptions(placeChapterOptions(chapterId, button.getBoundingClientRect(), viewport));
  };
  const addChapter = () => {
    editLatest((latest) => appendChapter(latest, freshId()));
    panels.closePanels();
  };
  // The chapter list keeps its actions for the life of the workspace; they call the newest ones.
  const latestListActions = useRef<ChapterListActions>(null!);
  latestListActions.current = { onChooseChapter: chooseChapter, onChapterOptions: toggleChapterOptions, onNewChapter: addChapter };
  const [listActions] = useState<ChapterListActions>(() => ({
    onChooseChapter: (chapterId) => latestListActions.current.onChooseChapter(chapterId),
    onChapterOptions: (chapterId, button) => latestListActions.current.onChapterOptions(chapterId, button),
    onNewChapter: () => latestListActions.current.onNewChapter(),
  }));
  const switchToBook = (bookId: string) => {
    panels.setBookMenuError('');
    panels.setChapterOptions(null);
    operations.switchTo(bookId).then(panels.closePanels, (failure: unknown) => panels.setBookMenuError(failureText(failure)));
  };
  const deleteThisBook = async () => {
    await operations.deleteThisBook();
    panels.setDeleteBookOpen(false);
    panels.closePanels();
  };
  const deleteChosenChapter = async (chapterId: string) => {
    await operations.deleteChapter(chapterId);
    panels.setChapterToDelete(null);
    panels.focusEditorNextFrame();
  };
  const restoreDeletedChapter = async (chapterId: string) => {
    await operations.restoreChapter(chapterId);
    panels.setRecentlyDeletedOpen(false);
    panels.closePanels();
  };

  const classes = ['workspace'];
  if (panels.navigationOpen) classes.push('navigation-open');
  if (panels.supportOpen || coachSession) classes.push('feedback-open');
  if (panels.overviewOpen) classes.push('notes-open');
  const sizeVariables = {
    '--support-width': `${supportSize.width}px`,
    ...(supportSize.height !== 0 && { '--support-height': `${supportSize.height}px` }),
  } as React.CSSProperties;

  const bookMenu = (
    <BookMenu
      title={book.title}
      otherBooks={book.otherBooks}
      open={panels.bookMenuOpen}
      error={panels.bookMenuError}
      toggleRef={bookMenuToggle}
      onToggle={() => panels.setBookMenuOpen((open) => !open)}
      onSwitch={switchToBook}
      onNewBook={() => panels.closeBookMenuFor(panels.setNewBookOpen)}
      onDeleteBook={() => panels.closeBookMenuFor(panels.setDeleteBookOpen)}
    />
  );

  const scribbles = panels.scribblesOpen ? (
    <ScribblesPage
      scope={panels.scribbleScope}
      notes={book.notes}
      chapterId={chapter.id}
      onScopeChange={panels.setScribbleScope}
      onEdit={editScribbles}
      onBack={() => panels.setScribblesOpen(false)}
    />
  ) : null;

  return (
    <>
      <div
        className={classes.join(' ')}
        style={sizeVariables}
        inert={props.operationBusy}
        aria-busy={props.operationBusy}
        onPointerDown={(event) => event.target instanceof Element && panels.pressInside(event.target)}
      >
        <WindowBar
          title={book.title}
          navigationOpen={panels.navigationOpen}
          supportExpanded={panels.supportOpen || coachSession !== null}
          onToggleNavigation={panels.toggleNavigation}
          onToggleSupport={panels.toggleSupport}
        />
        <ChapterSidebar
          open={panels.navigationOpen}
          chapters={book.chapters}
          labels={labels}
          activeId={book.activeId}
          optionsFor={chapterOptions?.chapterId ?? null}
          deletedCount={book.deletedChapters.length}
          bookWords={bookWords}
          bookMenu={bookMenu}
          overviewButtonRef={overviewButton}
          onClose={panels.closePanels}
          onOpenOverview={panels.openOverview}
          actions={listActions}
          onRecentlyDeleted={() => {
            panels.setChapterOptions(null);
            panels.setRecentlyDeletedOpen(true);
          }}
        />
        {panels.supportOpen && (
          <WritingSupportPanel
            formattingOpen={panels.formattingOpen}
            scribbles={scribbles}
            formattingOffered={richEditorOpen}
            onClose={panels.closePanels}
            onAsk={ask}
            onOpenScribbles={() => {
              panels.setScribbleScope('chapter');
              panels.setScribblesOpen(true);
            }}
            onOpenFormatting={() => panels.setFormattingOpen(true)}
            onCloseFormatting={() => panels.setFormattingOpen(false)}
            onFormat={(kind) => editorHandle.current?.format(kind)}
          />
        )}
        {coachSession && (
          <CoachPanel
            key={coachSession.sessionId}
            passage={coachSession}
            book={book}
            size={supportSize}
            onResize={panels.setSupportSize}
            onClose={panels.closePanels}
            onAnalyse={() => analyseChapter(chapter.id)}
            onRestructure={(selection) => panels.openCoachSession('layout', { selection })}
            onBack={() => {
              panels.endCoachSession();
              panels.setSupportOpen(true);
            }}
            onApplyLayout={(selection, layout) => editorHandle.current?.applyLayout(selection, layout) ?? false}
          />
        )}
        {panels.overviewOpen && (
          <OverviewPanel
            key={book.id}
            title={book.title}
            notes={book.notes}
            errorText={props.errorText}
            onRetry={saveNow}
            onTitleChange={(title) => editLatest((latest) => ({ ...latest, title }))}
            onNotesChange={(notes) => editLatest((latest) => ({ ...latest, notes }))}
            onBack={() => {
              panels.setOverviewOpen(false);
              panels.setNavigationOpen(true);
              requestAnimationFrame(() => overviewButton.current?.focus());
            }}
            onClose={panels.closePanels}
          />
        )}
        {chapterOptions && (
          <ChapterOptionsMenu
            options={chapterOptions}
            chapter={book.chapters.find((c) => c.id === chapterOptions.chapterId)}
            onAnalyse={analyseChapter}
            onDelete={(target) => {
              panels.setChapterToDelete(target ?? null);
              panels.setChapterOptions(null);
            }}
            onDismiss={() => {
              panels.setChapterOptions(null);
              chapterOptionsButton.current?.focus();
            }}
          />
        )}
        {panels.deleteBookOpen && (
          <DeleteBookDialog
            book={book}
            onCancel={() => {
              panels.setDeleteBookOpen(false);
              requestAnimationFrame(() => bookMenuToggle.current?.focus());
            }}
            onConfirm={deleteThisBook}
          />
        )}
        {chapterToDelete && (
          <DeleteChapterDialog
            chapter={chapterToDelete}
            onlyChapter={book.chapters.length === 1 && book.chapters[0].id === chapterToDelete.id}
            onCancel={() => {
              panels.setChapterToDelete(null);
              panels.focusNextFrame(chapterOptionsButton.current);
            }}
            onConfirm={() => deleteChosenChapter(chapterToDelete.id)}
          />
        )}
        {panels.recentlyDeletedOpen && (
          <RecentlyDeletedDialog
            book={book}
            onCancel={() => panels.setRecentlyDeletedOpen(false)}
            onRestore={restoreDeletedChapter}
          />
        )}
        <WritingPane
          errorText={props.errorText}
          saveStatus={props.saveStatus}
          label={label}
          chapterWords={chapterWords}
          chapterKey={editorKey}
          onRetrySave={saveNow}
          onTitleChange={(subtitle) => persistence.editActiveChapter({ title: joinChapterTitle(label, subtitle) })}
          onTitleEnter={() => editorHandle.current?.focus({ preventScroll: true })}
          editor={
            <ChapterEditor
              key={editorKey}
              ref={editorHandle}
              chapterId={editorKey}
              initialContent={chapter.content}
              proofreader={Proofreader}
              onChange={(content) => persistence.editActiveChapter({ content })}
              onFeedback={askAboutSelection}
              onFeedbackChange={(selection) => panels.setCoachSession((session) => trackPassage(session, selection))}
            />
          }
        />
      </div>
      {panels.newBookOpen && (
        <NewBookDialog
          onCancel={() => panels.setNewBookOpen(false)}
          onConfirm={async (request) => {
            const creating = operations.createFrom(request);
            // Counted while the core stores the new book, which then shows without counting it.
            if (request.manuscript) wordCounter.countAhead(request.manuscript.chapters);
            await creating;
            // The new book is shown in the task in which the core's answer arrives, not after a frame of the dialog.
            flushSync(() => {
              panels.setNewBookOpen(false);
              panels.closePanels();
            });
          }}
        />
      )}
    </>
  );
}
