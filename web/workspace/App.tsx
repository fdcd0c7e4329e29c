import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { flushSync } from 'react-dom';
import type { ChapterEditorHandle } from '../editor';
import type { Book } from './book';
import { activeChapter } from './book';
import { coreBookStore } from './coreBookStore';
import { OpeningPage } from './OpeningPage';
import { PersistenceLoop, saveStatuses } from './persistence';
import { attachQuitProtocol } from './quitProtocol';
import { useWorkspacePanels } from './useWorkspacePanels';
import { isSaveShortcut, isWorkspaceEscape } from './windowKeys';
import { Workspace } from './Workspace';
import { workspaceOperations } from './workspaceOperations';

export default function App() {
  const [currentBook, setCurrentBook] = useState<Book | null>(null);
  const [bookLoading, setBookLoading] = useState(true);
  const [errorText, setErrorText] = useState('');
  const [saveStatus, setSaveStatus] = useState<string>(saveStatuses.opening);
  const [operationBusy, setOperationBusy] = useState(false);

  const editorHandle = useRef<ChapterEditorHandle | null>(null);
  const panels = useWorkspacePanels(editorHandle);

  const [persistence] = useState(
    () =>
      new PersistenceLoop(coreBookStore, {
        showBook: setCurrentBook,
        // The opened book is shown in the same task as its arrival, not after a frame of the
        // opening page.
        showLoading: (loading) => (loading ? setBookLoading(true) : flushSync(() => setBookLoading(false))),
        showSaveStatus: setSaveStatus,
        showError: setErrorText,
        showBusy: setOperationBusy,
        beforeOperation: panels.endCoachSession,
      }),
  );
  const [operations] = useState(() => workspaceOperations(persistence));

  // Asked for as the first render commits: whenever the saved book arrives, it is then shown in
  // the task in which it arrives, not after a frame of the opening page.
  useLayoutEffect(() => void persistence.load(), [persistence]);
  useEffect(() => {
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
        panels.closeOnEscape();
      }
    };
    window.addEventListener('blur', onBlur);
    window.addEventListener('keydown', onKeyDown, true);
    return () => {
      detachQuit();
      window.removeEventListener('blur', onBlur);
      window.removeEventListener('keydown', onKeyDown, true);
    };
  }, [persistence]); // once: the loop lives as long as the page; closeOnEscape uses only setters and refs

  const chapter = currentBook ? activeChapter(currentBook) : undefined;
  if (bookLoading || !currentBook || !chapter) {
    return <OpeningPage loading={bookLoading} errorText={errorText} onRetry={() => void persistence.load()} />;
  }
  return (
    <Workspace
      book={currentBook}
      chapter={chapter}
      errorText={errorText}
      saveStatus={saveStatus}
      operationBusy={operationBusy}
      persistence={persistence}
      operations={operations}
      panels={panels}
      editorHandle={editorHandle}
    />
  );
}
