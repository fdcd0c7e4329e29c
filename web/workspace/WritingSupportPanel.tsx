import type { ReactNode } from 'react';

interface WritingSupportPanelProps {
  formattingOpen: boolean;
  /** The Scribbles sub-page while it is open. */
  scribbles: ReactNode;
  /** Offered only while the open chapter editor is the rich one, which can apply it. */
  formattingOffered: boolean;
  onClose(): void;
  onAsk(): void;
  onOpenScribbles(): void;
  onOpenFormatting(): void;
  onCloseFormatting(): void;
  onFormat(kind: 'bold' | 'italic' | 'heading'): void;
}

// Keeps focus and selection in the editor when a control is pressed.
const keepEditorFocus = (event: React.MouseEvent) => event.preventDefault();

interface ChoiceProps {
  name: string;
  line: string;
  keepFocus: boolean;
  onChoose(): void;
}

function Choice({ name, line, keepFocus, onChoose }: ChoiceProps) {
  return (
    <button type="button" className="quiet-button support-choice" onMouseDown={keepFocus ? keepEditorFocus : undefined} onClick={onChoose}>
      <span>
        <strong>{name}</strong>
        <small>{line}</small>
      </span>
      <span aria-hidden="true">›</span>
    </button>
  );
}

const formats = [
  { kind: 'bold', text: 'Bold' },
  { kind: 'italic', text: 'Italic' },
  { kind: 'heading', text: 'Heading' },
] as const;

function FormattingPage({ onBack, onFormat }: Pick<WritingSupportPanelProps, 'onFormat'> & { onBack(): void }) {
  return (
    <section className="support-subpage" aria-label="Formatting">
      <button type="button" className="quiet-button support-back" onMouseDown={keepEditorFocus} onClick={onBack}>
        ‹ Writing support
      </button>
      <h2>Formatting</h2>
      <div className="support-format">
        {formats.map(({ kind, text }) => (
          <button key={kind} type="button" className="quiet-button" onMouseDown={keepEditorFocus} onClick={() => onFormat(kind)}>
            {text}
          </button>
        ))}
      </div>
    </section>
  );
}

export function WritingSupportPanel(props: WritingSupportPanelProps) {
  const page = props.scribbles ?? (props.formattingOpen ? <FormattingPage onBack={props.onCloseFormatting} onFormat={props.onFormat} /> : null);
  return (
    <aside className="feedback-panel quiet-support" aria-label="Writing support">
      <div className="panel-heading">
        <strong>Writing support</strong>
        <button type="button" className="quiet-button close-panel" aria-label="Close writing support" onClick={props.onClose}>
          ×
        </button>
      </div>
      {page ?? (
        <div className="support-choices">
          <Choice name="Ask" line="Talk to your writing coach" keepFocus onChoose={props.onAsk} />
          <Choice name="Scribbles" line="Thoughts, ideas and reminders" keepFocus={false} onChoose={props.onOpenScribbles} />
          {props.formattingOffered && <Choice name="Formatting" line="Style your writing" keepFocus onChoose={props.onOpenFormatting} />}
        </div>
      )}
    </aside>
  );
}
