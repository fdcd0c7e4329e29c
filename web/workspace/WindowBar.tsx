import { shownBookTitle } from './book';
import { PanelIcon } from './icons';

interface WindowBarProps {
  title: string;
  navigationOpen: boolean;
  supportExpanded: boolean;
  onToggleNavigation(): void;
  onToggleSupport(): void;
}

const keepEditorFocus = (event: React.MouseEvent) => event.preventDefault();

export function WindowBar({ title, navigationOpen, supportExpanded, onToggleNavigation, onToggleSupport }: WindowBarProps) {
  return (
    <header className="window-bar">
      <button
        type="button"
        className="navigation-toggle quiet-button"
        aria-label="Chapters"
        title="Chapters"
        aria-expanded={navigationOpen}
        aria-controls="chapter-navigation"
        onClick={onToggleNavigation}
      >
        <PanelIcon dividerX={7} />
      </button>
      <div className="document-context">
        <span className="quiet-book-title">{shownBookTitle(title)}</span>
      </div>
      <button
        type="button"
        className="quiet-button coach-toggle"
        aria-label="Open writing support"
        title="Writing support"
        aria-expanded={supportExpanded}
        onMouseDown={keepEditorFocus}
        onClick={onToggleSupport}
      >
        <PanelIcon dividerX={13} />
      </button>
    </header>
  );
}
