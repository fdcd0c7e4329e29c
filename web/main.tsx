// First: the saved book is on its way while the modules below are evaluated.
import './workspace/loadBookEarly';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import App from './workspace/App';
import { earlyLoadSettled } from './workspace/coreBookStore';
import './styles/app.css';

// A book that comes soon opens straight into its workspace, in the task in which it arrives,
// with no frame of the opening page drawn first; one that takes longer finds that page shown.
const OPENING_PAGE_DELAY_MS = 100;

const root = createRoot(document.getElementById('root')!);
let rendered = false;
const render = () => {
  if (rendered) return;
  rendered = true;
  // Effects included, rather than a task or a frame later.
  flushSync(() => root.render(<App />));
};
void earlyLoadSettled().then(render);
setTimeout(render, OPENING_PAGE_DELAY_MS);
