import type { WordConversion, WordConversionRequest } from './convertWord';
import type { WordWorkerAnswer, WordWorkerRequest } from './wordWorker';

// The converters take seconds over a long manuscript, so they run in a worker and the page keeps
// answering the writer meanwhile. The worker is started at the first Word import, which is when
// it fetches the converters, and kept for later ones.

// The unit tests' document has no workers: there the same conversion runs in this thread. The
// page's build drops this branch, so the converters are carried only by the worker.
const inThisThread = import.meta.env.MODE === 'test';

// Stands for a worker whose own script did not load, which gives no message of its own.
const WORKER_NOT_STARTED = 'The Word converter could not be started.';

interface Waiting {
  resolve: (conversion: WordConversion | null) => void;
  reject: (failure: unknown) => void;
}

let worker: Worker | null = null;
let lastId = 0;
const waiting = new Map<number, Waiting>();

function stopWorker(failure: unknown) {
  worker?.terminate();
  worker = null;
  for (const { reject } of waiting.values()) reject(failure);
  waiting.clear();
}

function startedWorker(): Worker {
  if (worker) return worker;
  const started = new Worker(new URL('./wordWorker.ts', import.meta.url), { type: 'module' });
  started.onmessage = (event: MessageEvent<WordWorkerAnswer>) => {
    const answer = event.data;
    const request = waiting.get(answer.id);
    waiting.delete(answer.id);
    if ('failure' in answer) request?.reject(new Error(answer.failure));
    else request?.resolve(answer.conversion);
  };
  started.onerror = (event) => {
    event.preventDefault();
    stopWorker(new Error(event.message || WORKER_NOT_STARTED));
  };
  worker = started;
  return started;
}

// One request to the worker. Aborting stops the worker at once, with every request it held;
// the next one starts another.
function ask(request: WordConversionRequest | undefined, signal?: AbortSignal): Promise<WordConversion | null> {
  signal?.throwIfAborted();
  return new Promise((resolve, reject) => {
    const id = (lastId += 1);
    const abort = () => stopWorker(signal!.reason);
    const settled = () => signal?.removeEventListener('abort', abort);
    waiting.set(id, {
      resolve: (conversion) => (settled(), resolve(conversion)),
      reject: (failure) => (settled(), reject(failure)),
    });
    signal?.addEventListener('abort', abort, { once: true });
    const message: WordWorkerRequest = { id, request };
    startedWorker().postMessage(message, request ? [request.archive.buffer] : []);
  });
}

const parseInThisThread = (html: string) => new DOMParser().parseFromString(html, 'text/html').body;

/** Loads the converters where they will run; fails with the module loader's error. */
export async function loadConvertersOffPage(signal?: AbortSignal): Promise<void> {
  if (inThisThread) await (await import('./loadConverters')).loadConverters();
  else await ask(undefined, signal);
}

/** The Word document converted off the page's thread. */
export async function convertWordOffPage(request: WordConversionRequest, signal?: AbortSignal): Promise<WordConversion> {
  if (inThisThread) return (await import('./convertWord')).convertWord(request, parseInThisThread);
  return (await ask(request, signal))!;
}
