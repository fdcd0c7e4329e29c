import { useEffect, useId, useRef, useState, type ChangeEvent, type SyntheticEvent } from 'react';
import { flushSync } from 'react-dom';
import type { NewBookRequest } from '../workspace/book';
import { joinChapterTitle, numberChapters } from '../workspace/bookOperations';
import { failureText } from '../workspace/persistence';
import { ChapterPreview, type ChapterPreviewHandle } from './ChapterPreview';
import { detectChapters, type ProposedChapter } from './detectChapters';
import { numberingNotes } from './numberingNotes';
import { joinWithPrevious, splitAtCursor } from './proposalEdits';
import { readManuscript, type ImportedManuscript } from './readManuscript';
import { tidyImportedMarkdown } from './tidyImportedMarkdown';
import { titleFromFileName } from './titleFromFileName';

export const SPLIT_REFUSED = 'Click at the start of a paragraph in the preview, then choose Split at cursor.';
const DETECTION_NOTE =
  'Chapter detection is a suggestion. Review every section; choose one chapter or adjust the splits if needed. Chapters are numbered automatically in reading order. Any title appears below the number. The preview shows Markdown formatting.';

export interface NewBookDialogProps {
  onCancel: () => void;
  /** Resolves once the book is created and saved; the workspace then removes the dialog. */
  onConfirm: (request: NewBookRequest) => Promise<unknown>;
}

interface CharacterRow {
  id: string;
  name: string;
  notes: string;
}

function charactersOf(rows: readonly CharacterRow[]): NewBookRequest['characters'] {
  return rows
    .filter(({ name, notes }) => name.trim() !== '' || notes.trim() !== '')
    .map(({ name, notes }) => ({ name: name.trim(), notes }));
}

/** The modal dialog that starts another book, blank or from an imported manuscript. */
export function NewBookDialog({ onCancel, onConfirm }: NewBookDialogProps) {
  const dialog = useRef<HTMLDialogElement>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const preview = useRef<ChapterPreviewHandle>(null);
  const headingId = useId();

  const [chosenFile, setChosenFile] = useState<File | null>(null);
  const [importedManuscript, setImportedManuscript] = useState<ImportedManuscript | null>(null);
  const [proposedChapters, setProposedChapters] = useState<readonly ProposedChapter[]>([]);
  const [selectedChapter, setSelectedChapter] = useState(0);
  const [importMode, setImportMode] = useState(false);
  const [storyIdeaDraft, setStoryIdeaDraft] = useState('');
  const [characterRows, setCharacterRows] = useState<CharacterRow[]>([]);
  const [titleDraft, setTitleDraft] = useState<string | null>(null);
  const [dialogBusy, setDialogBusy] = useState(false);
  const [dialogError, setDialogError] = useState('');
  // The read of the chosen file while it runs: Cancel and Escape end it with the dialog.
  const runningRead = useRef<AbortController | null>(null);
  const [reading, setReading] = useState(false);

  useEffect(() => {
    const element = dialog.current;
    element?.showModal();
    return () => {
      runningRead.current?.abort();
      element?.close();
    };
  }, []);

  const manuscriptRead = importMode && chosenFile !== null && importedManuscript !== null;
  const showsPreview = manuscriptRead && proposedChapters.length > 0;
  const workingTitle = titleDraft ?? (manuscriptRead ? titleFromFileName(chosenFile.name) : '');
  const labels = numberChapters(proposedChapters);
  const notes = [...numberingNotes(proposedChapters), ...(importedManuscript?.warnings ?? [])];
  const selected = proposedChapters[selectedChapter];

  // Creating the book cannot be called back, but reading a file can.
  const cancellable = !dialogBusy || reading;
  const cancel = () => {
    runningRead.current?.abort();
    onCancel();
  };

  // Escape never closes the dialog by itself: the workspace removes it, and not while the book is created.
  // The file input's own cancel event (the chooser's Cancel) bubbles here too and leaves the dialog as it was.
  const handleCancel = (event: SyntheticEvent<HTMLDialogElement>) => {
    if (event.target !== event.currentTarget) return;
    event.preventDefault();
    if (cancellable) cancel();
  };

  const chooseMode = (importing: boolean) => {
    setImportMode(importing);
    setDialogError('');
  };

  const loadManuscript = async (file: File) => {
    const read = new AbortController();
    runningRead.current = read;
    setDialogBusy(true);
    setReading(true);
    setDialogError('');
    setImportedManuscript(null);
    setProposedChapters([]);
    setChosenFile(file);
    let show: () => void;
    try {
      const manuscript = await readManuscript(file, read.signal);
      const markdown = tidyImportedMarkdown(manuscript.markdown);
      const chapters = detectChapters(markdown);
      show = () => {
        setImportedManuscript({ ...manuscript, markdown });
        setProposedChapters(chapters);
        setSelectedChapter(0);
      };
    } catch (failure) {
      show = () => {
        if (!read.signal.aborted) setDialogError(failureText(failure));
      };
    }
    runningRead.current = null;
    // What the read found is shown in the task in which it is ready, not after a frame of the reading dialog.
    flushSync(() => {
      show();
      setReading(false);
      setDialogBusy(false);
    });
  };

  const fileChosen = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Reset so that choosing the same file again reads it again.
    event.target.value = '';
    if (file) void loadManuscript(file);
  };

  const propose = (chapters: readonly ProposedChapter[], select: number) => {
    setProposedChapters(chapters);
    setSelectedChapter(select);
  };
  const suggestChapters = () => importedManuscript && propose(detectChapters(importedManuscript.markdown), 0);
  const keepAsOneChapter = () =>
    importedManuscript &&
    chosenFile &&
    propose([{ title: titleFromFileName(chosenFile.name), content: importedManuscript.markdown }], 0);
  const retitleSelected = (subtitle: string) =>
    setProposedChapters((chapters) =>
      chapters.map((chapter, index) =>
        index === selectedChapter ? { ...chapter, title: joinChapterTitle(labels[index], subtitle) } : chapter,
      ),
    );
  const joinSelected = () => propose(joinWithPrevious(proposedChapters, selectedChapter), selectedChapter - 1);
  const splitSelected = () => {
    const split = splitAtCursor(proposedChapters, selectedChapter, preview.current?.caretOffset() ?? 0);
    if (split === proposedChapters) {
      setDialogError(SPLIT_REFUSED);
      return;
    }
    propose(split, selectedChapter + 1);
    setDialogError('');
  };

  const editRow = (id: string, change: Partial<CharacterRow>) =>
    setCharacterRows((rows) => rows.map((row) => (row.id === id ? { ...row, ...change } : row)));
  // The row just added, whose name field takes the focus as it appears.
  const rowToFocus = useRef<string | null>(null);
  const addRow = () => {
    const id = crypto.randomUUID();
    rowToFocus.current = id;
    setCharacterRows((rows) => [...rows, { id, name: '', notes: '' }]);
  };
  const focusIfAdded = (id: string) => (input: HTMLInputElement | null) => {
    if (!input || rowToFocus.current !== id) return;
    rowToFocus.current = null;
    input.focus();
  };

  const confirmNewBook = async () => {
    if (dialogBusy || (importMode && !showsPreview)) return;
    const request: NewBookRequest = { title: workingTitle, storyIdea: storyIdeaDraft, characters: charactersOf(characterRows) };
    if (manuscriptRead) {
      request.manuscript = {
        fileName: chosenFile.name,
        bytes: importedManuscript.bytes,
        chapters: proposedChapters.map((chapter, index) => ({ title: joinChapterTitle(labels[index]), content: chapter.content })),
      };
    }
    setDialogBusy(true);
    setDialogError('');
    try {
      await onConfirm(request);
    } catch (failure) {
      setDialogError(failureText(failure));
      setDialogBusy(false);
    }
  };

  const classes = showsPreview ? 'import-dialog' : 'import-dialog new-book-dialog';
  return (
    <dialog ref={dialog} className={classes} aria-labelledby={headingId} onCancel={handleCancel}>
      <div className="import-heading">
        <h1 id={headingId}>New book</h1>
        <button type="button" className="quiet-button close-panel" aria-label="Close new book" disabled={!cancellable} onClick={cancel}>
          ×
        </button>
      </div>

      <fieldset className="new-book-mode" aria-label="How to start" disabled={dialogBusy}>
        <label>
          <input type="radio" name="new-book-mode" checked={!importMode} onChange={() => chooseMode(false)} />
          Start a blank book
        </label>
        <label>
          <input type="radio" name="new-book-mode" checked={importMode} onChange={() => chooseMode(true)} />
          Import a manuscript
        </label>
      </fieldset>

      <label className="import-book-title">
        Working title
        <input
          type="text"
          placeholder="Untitled book"
          value={workingTitle}
          disabled={dialogBusy}
          onChange={(event) => setTitleDraft(event.target.value)}
        />
      </label>

      <label className="new-book-field">
        Story idea
        <textarea
          rows={3}
          placeholder="What’s this book about?"
          value={storyIdeaDraft}
          disabled={dialogBusy}
          onChange={(event) => setStoryIdeaDraft(event.target.value)}
        />
      </label>

      <fieldset className="new-book-characters" disabled={dialogBusy}>
        <legend>Characters</legend>
        {characterRows.map((row, index) => (
          <div className="new-book-character" key={row.id}>
            <input
              ref={focusIfAdded(row.id)}
              type="text"
              aria-label={`Character ${index + 1} name`}
              placeholder="Name"
              value={row.name}
              onChange={(event) => editRow(row.id, { name: event.target.value })}
            />
            <input
              type="text"
              aria-label={`Character ${index + 1} notes`}
              placeholder="A line about them"
              value={row.notes}
              onChange={(event) => editRow(row.id, { notes: event.target.value })}
            />
            <button
              type="button"
              className="quiet-button"
              aria-label={`Remove character ${index + 1}`}
              onClick={() => setCharacterRows((rows) => rows.filter((other) => other.id !== row.id))}
            >
              ×
            </button>
          </div>
        ))}
        <button type="button" className="quiet-button" onClick={addRow}>
          Add character
        </button>
      </fieldset>

      {importMode && (
        <div className="import-file">
          <button type="button" className="quiet-button" disabled={dialogBusy} onClick={() => fileInput.current?.click()}>
            Choose manuscript
          </button>
          <span>{chosenFile ? chosenFile.name : '.docx, .md or .txt · up to 10 MB'}</span>
          <input ref={fileInput} type="file" accept=".docx,.md,.txt" hidden disabled={dialogBusy} onChange={fileChosen} />
        </div>
      )}

      {dialogBusy && (
        <p role="status">{importMode && !importedManuscript ? 'Reading your manuscript…' : 'Creating your book…'}</p>
      )}
      {dialogError !== '' && (
        <p className="import-error" role="alert">
          {dialogError}
        </p>
      )}

      {showsPreview && selected && (
        <>
          <div className="import-options">
            <span>
              {proposedChapters.length} {proposedChapters.length === 1 ? 'chapter' : 'chapters'}
            </span>
            <button type="button" className="quiet-button" disabled={dialogBusy} onClick={suggestChapters}>
              Suggest chapters
            </button>
            <button type="button" className="quiet-button" disabled={dialogBusy} onClick={keepAsOneChapter}>
              Keep as one chapter
            </button>
          </div>
          <div className="import-preview">
            <nav aria-label="Imported chapters">
              {labels.map((label, index) => (
                <button
                  type="button"
                  key={index}
                  disabled={dialogBusy}
                  aria-current={index === selectedChapter ? 'page' : undefined}
                  onClick={() => setSelectedChapter(index)}
                >
                  <span className="chapter-label">{label.label}</span>
                  {label.subtitle !== '' && <span className="chapter-subtitle">{label.subtitle}</span>}
                </button>
              ))}
            </nav>
            <div className="import-chapter">
              <h2 className="import-chapter-number">{labels[selectedChapter].label}</h2>
              <label>
                Chapter title (optional)
                <input
                  type="text"
                  placeholder="Add a chapter title"
                  value={labels[selectedChapter].subtitle}
                  disabled={dialogBusy}
                  onChange={(event) => retitleSelected(event.target.value)}
                />
              </label>
              <label>
                Full chapter preview
                <ChapterPreview ref={preview} content={selected.content} />
              </label>
              <div className="import-adjust">
                <button type="button" className="quiet-button" disabled={dialogBusy || selectedChapter === 0} onClick={joinSelected}>
                  Join with previous
                </button>
                <button type="button" className="quiet-button" disabled={dialogBusy} onClick={splitSelected}>
                  Split at cursor
                </button>
              </div>
            </div>
          </div>
          <p className="import-note">{DETECTION_NOTE}</p>
          {notes.length > 0 && (
            <details className="import-warnings" open>
              <summary>Import notes ({notes.length})</summary>
              <ul>
                {notes.map((note, index) => (
                  <li key={index}>{note}</li>
                ))}
              </ul>
            </details>
          )}
        </>
      )}

      <div className="import-footer">
        <button type="button" className="quiet-button" disabled={!cancellable} onClick={cancel}>
          Cancel
        </button>
        <button
          type="button"
          className="import-confirm"
          disabled={dialogBusy || (importMode && !showsPreview)}
          onClick={() => void confirmNewBook()}
        >
          Create book
        </button>
      </div>
    </dialog>
  );
}
