import { useEffect, useRef, useState } from 'react';
import { ChapterEditor, needsSourceMode, type ChapterEditorHandle, type PassageSelection } from '../editor';
import type { Book, Chapter } from './book';
import { activeChapter } from './book';
import { BookMenu } from './BookMenu';
import { appendChapter, joinChapterTitle, numberChapters } from './bookOperations';
import { ChapterOptionsMenu } from './ChapterOptionsMenu';
import { placeChapterOptions, type ChapterOptions } from './chapterOptionsPlacement';
import { ChapterSidebar } from './ChapterSidebar';
import { followPassage, newCoachSession, type CoachKind, type CoachSession, type CoachSessionFields } from './coachSession';
import { coreBookStore } from './coreBookStore';
import { DeleteBookDialog } from './DeleteBookDialog';
import { DeleteChapterDialog } from './DeleteChapterDialog';
import { freshId } from './freshId';
import { withScribbles, type ScribbleScope } from './notesEdits';
import { OpeningPage } from './OpeningPage';
import { OverviewPanel } from './OverviewPanel';
import { failureText, PersistenceLoop, saveStatuses } from './persistence';
import { pressedOutside } from './pointerRules';
import { attachQuitProtocol } from './quitProtocol';
import { RecentlyDeletedDialog } from './RecentlyDeletedDialog';
import { ScribblesPage } from './ScribblesPage';
import { isSaveShortcut, isWorkspaceEscape } from './windowKeys';
import { countWords } from './wordCount';
import { WindowBar } from './WindowBar';
import { WritingPane } from './WritingPane';
import { WritingSupportPanel } from './WritingSupportPanel';
import { workspaceOperations } from './workspaceOperations';

const nextFrame = (action: () => void) => requestAnimationFrame(action);

export default function App() {
  const [currentBook, setCurrentBook] = useState<Book | null>(null);
  const [bookLoading, setBookLoading] = useState(true);
  const [errorText, setErrorText] = useState('');
  const [saveStatus, setSaveStatus] = useState<string>(saveStatuses.opening);
  const [operationBusy, setOperationBusy] = useState(false);

  const [coachSession, setCoachSession] = useState<CoachSession | null>(null);
  const [supportSize] = useState({ width: 340, height: 0 });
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

  const editorHandle = useRef<ChapterEditorHandle | null>(null);
  const bookMenuToggle = useRef<HTMLButtonElement | null>(null);
  const overviewButton = useRef<HTMLButtonElement | null>(null);

  const clearHighlight = () => editorHandle.current?.clearFeedback();
  const focusEditorNextFrame = () => nextFrame(() => editorHandle.current?.focus({ preventScroll: true }));

  const [persistence] = useState(
    () =>
      new PersistenceLoop(coreBookStore, {
        showBook: setCurrentBook,
        showLoading: setBookLoading,
        showSaveStatus: setSaveStatus,
        showError: setErrorText,
        showBusy: setOperationBusy,
        beforeOperation: () => {
          setCoachSession(null);
          clearHighlight();
        },
      }),
  );
  const [operations] = useState(() => workspaceOperations(persistence));
  const saveNow = () => void persistence.saveNow();
  const editLatest = (change: (book: Book) => Book) => {
    const latest = persistence.latestBook;
    if (latest) persistence.editBook(change(latest));
  };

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
  const analyseChapter = (chapterId: string) => {
    const latest = persistence.latestBook;
    const chapter = latest?.chapters.find((c) => c.id === chapterId);
    if (!latest || !chapter || chapter.content.trim() === '') return;
    clearHighlight();
    if (latest.activeId !== chapterId) persistence.editBook({ ...latest, activeId: chapterId });
    openCoachSession('chapter', { chapterText: chapter.content });
  };

  useEffect(() => {
    void persistence.load();
    const detachQuit = attachQuitProtocol({
      operationRunning: () => persistence.operationRunning,
      saveNow: () => persistence.saveNow(),
      showError: setErrorText,
    });
    const onBlur = () => void persistence.saveNow();
    const onKeyDown = (event: KeyboardEvent) => {
      if (isSaveShortcut(event)) {
        event.preventDefault();
        void persistence.saveNow();
      } else if (isWorkspaceEscape(event)) {
        closeOnEscape();
      }
    };
    window.addEventListener('blur', onBlur);
    window.addEventListener('keydown', onKeyDown, true);
    return () => {
      detachQuit();
      window.removeEventListener('blur', onBlur);
      window.removeEventListener('keydown', onKeyDown, true);
    };
  }, [persistence]);

  const chapter = currentBook ? activeChapter(currentBook) : undefined;
  if (bookLoading || !currentBook || !chapter) {
    return <OpeningPage loading={bookLoading} errorText={errorText} onRetry={() => void persistence.load()} />;
  }

  const book = currentBook;
  const labels = numberChapters(book.chapters);
  const activeIndex = book.chapters.indexOf(chapter);
  const label = labels[activeIndex];
  const bookWords = book.chapters.reduce((sum, c) => sum + countWords(c.content), 0);
  const optionsChapter = chapterOptions ? book.chapters.find((c) => c.id === chapterOptions.chapterId) : undefined;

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
  const ask = () => {
    if (editorHandle.current?.selectionAction('ask')) return;
    clearHighlight();
    openCoachSession('general');
  };
  const chooseChapter = (chapterId: string) => {
    setChapterOptions(null);
    if (persistence.latestBook?.activeId !== chapterId) editLatest((latest) => ({ ...latest, activeId: chapterId }));
    closePanels();
  };
  const toggleChapterOptions = (chapterId: string, button: HTMLButtonElement) => {
    if (chapterOptions?.chapterId === chapterId) {
      setChapterOptions(null);
      return;
    }
    const viewport = { width: window.innerWidth, height: window.innerHeight };
    setChapterOptions(placeChapterOptions(chapterId, button.getBoundingClientRect(), viewport));
  };
  const switchToBook = (bookId: string) => {
    setBookMenuError('');
    setChapterOptions(null);
    operations.switchTo(bookId).then(closePanels, (failure: unknown) => setBookMenuError(failureText(failure)));
  };
  const deleteThisBook = async () => {
    await operations.deleteThisBook();
    setDeleteBookOpen(false);
    closePanels();
  };
  const deleteChosenChapter = async (chapterId: string) => {
    await operations.deleteChapter(chapterId);
    setChapterToDelete(null);
    focusEditorNextFrame();
  };
  const restoreDeletedChapter = async (chapterId: string) => {
    await operations.restoreChapter(chapterId);
    setRecentlyDeletedOpen(false);
    closePanels();
  };
  const onWorkspacePointerDown = (event: React.PointerEvent) => {
    if (!(event.target instanceof Element)) return;
    const outside = pressedOutside(event.target);
    if (outside.sidebar) setNavigationOpen(false);
    if (outside.bookMenu) setBookMenuOpen(false);
    if (outside.chapterOptions) setChapterOptions(null);
  };

  const classes = ['workspace'];
  if (navigationOpen) classes.push('navigation-open');
  if (supportOpen || coachSession) classes.push('feedback-open');
  if (overviewOpen) classes.push('notes-open');
  const sizeVariables = {
    '--support-width': `${supportSize.width}px`,
    ...(supportSize.height !== 0 && { '--support-height': `${supportSize.height}px` }),
  } as React.CSSProperties;

  const bookMenu = (
    <BookMenu
      title={book.title}
      otherBooks={book.otherBooks}
      open={bookMenuOpen}
      error={bookMenuError}
      toggleRef={bookMenuToggle}
      onToggle={() => setBookMenuOpen((open) => !open)}
      onSwitch={switchToBook}
      onNewBook={() => {
        setBookMenuOpen(false);
        setChapterOptions(null);
        setNewBookOpen(true);
      }}
      onDeleteBook={() => {
        setBookMenuOpen(false);
        setChapterOptions(null);
        setDeleteBookOpen(true);
      }}
    />
  );

  const scribbles = scribblesOpen ? (
    <ScribblesPage
      scope={scribbleScope}
      notes={book.notes}
      chapterId={chapter.id}
      onScopeChange={setScribbleScope}
      onEdit={(scope, chapterId, text) =>
        editLatest((latest) => ({ ...latest, notes: withScribbles(latest.notes, scope, chapterId, text) }))
      }
      onBack={() => setScribblesOpen(false)}
    />
  ) : null;

  return (
    <>
      <div
        className={classes.join(' ')}
        style={sizeVariables}
        inert={operationBusy}
        aria-busy={operationBusy}
        onPointerDown={onWorkspacePointerDown}
      >
        <WindowBar
          title={book.title}
          navigationOpen={navigationOpen}
          supportExpanded={supportOpen || coachSession !== null}
          onToggleNavigation={toggleNavigation}
          onToggleSupport={toggleSupport}
        />
        <ChapterSidebar
          open={navigationOpen}
          chapters={book.chapters}
          labels={labels}
          activeId={book.activeId}
          optionsFor={chapterOptions?.chapterId ?? null}
          deletedCount={book.deletedChapters.length}
          bookWords={bookWords}
          bookMenu={bookMenu}
          overviewButtonRef={overviewButton}
          onClose={closePanels}
          onOpenOverview={() => {
            endCoachSession();
            setOverviewOpen(true);
            setNavigationOpen(false);
          }}
          onChooseChapter={chooseChapter}
          onChapterOptions={toggleChapterOptions}
          onNewChapter={() => {
            editLatest((latest) => appendChapter(latest, freshId()));
            closePanels();
          }}
          onRecentlyDeleted={() => {
            setChapterOptions(null);
            setRecentlyDeletedOpen(true);
          }}
        />
        {supportOpen && (
          <WritingSupportPanel
            formattingOpen={formattingOpen}
            scribbles={scribbles}
            formattingOffered={!needsSourceMode(chapter.content)}
            onClose={closePanels}
            onAsk={ask}
            onOpenScribbles={() => {
              setScribbleScope('chapter');
              setScribblesOpen(true);
            }}
            onOpenFormatting={() => setFormattingOpen(true)}
            onCloseFormatting={() => setFormattingOpen(false)}
            onFormat={(kind) => editorHandle.current?.format(kind)}
          />
        )}
        {overviewOpen && (
          <OverviewPanel
            key={book.id}
            title={book.title}
            notes={book.notes}
            errorText={errorText}
            onRetry={saveNow}
            onTitleChange={(title) => editLatest((latest) => ({ ...latest, title }))}
            onNotesChange={(notes) => editLatest((latest) => ({ ...latest, notes }))}
            onBack={() => {
              setOverviewOpen(false);
              setNavigationOpen(true);
              nextFrame(() => overviewButton.current?.focus());
            }}
            onClose={closePanels}
          />
        )}
        {chapterOptions && (
          <ChapterOptionsMenu
            options={chapterOptions}
            chapter={optionsChapter}
            onAnalyse={analyseChapter}
            onDelete={(target) => {
              setChapterToDelete(target ?? null);
              setChapterOptions(null);
            }}
          />
        )}
        {deleteBookOpen && (
          <DeleteBookDialog
            book={book}
            onCancel={() => {
              setDeleteBookOpen(false);
              nextFrame(() => bookMenuToggle.current?.focus());
            }}
            onConfirm={deleteThisBook}
          />
        )}
        {chapterToDelete && (
          <DeleteChapterDialog
            chapter={chapterToDelete}
            onlyChapter={book.chapters.length === 1 && book.chapters[0].id === chapterToDelete.id}
            onCancel={() => setChapterToDelete(null)}
            onConfirm={() => deleteChosenChapter(chapterToDelete.id)}
          />
        )}
        {recentlyDeletedOpen && (
          <RecentlyDeletedDialog
            book={book}
            onCancel={() => setRecentlyDeletedOpen(false)}
            onRestore={restoreDeletedChapter}
          />
        )}
        <WritingPane
          errorText={errorText}
          saveStatus={saveStatus}
          label={label}
          chapterWords={countWords(chapter.content)}
          onRetrySave={saveNow}
          onTitleChange={(subtitle) => persistence.editActiveChapter({ title: joinChapterTitle(label, subtitle) })}
          onTitleEnter={() => editorHandle.current?.focus({ preventScroll: true })}
          editor={
            <ChapterEditor
              key={`${book.id}:${chapter.id}`}
              ref={editorHandle}
              chapterId={`${book.id}:${chapter.id}`}
              initialContent={chapter.content}
              onChange={(content) => persistence.editActiveChapter({ content })}
              onFeedback={(selection: PassageSelection, kind) => openCoachSession(kind, { selection })}
              onFeedbackChange={(selection) => setCoachSession((session) => followPassage(session, selection))}
            />
          }
        />
      </div>
      {newBookOpen && null}
    </>
  );
}
