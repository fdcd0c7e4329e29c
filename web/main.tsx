import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import App from './workspace/App';
import './styles/app.css';

const root = createRoot(document.getElementById('root')!);
// Rendered at once, effects included, so the book is asked for while this script still runs
// rather than a task or a frame later.
flushSync(() => root.render(<App />));
