// First: the saved book is on its way while the modules below are evaluated.
import './workspace/loadBookEarly';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import App from './workspace/App';
import './styles/app.css';

const root = createRoot(document.getElementById('root')!);
// Rendered at once, effects included, rather than a task or a frame later.
flushSync(() => root.render(<App />));
