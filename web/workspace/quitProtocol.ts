// The page's half of quitting: every close request of the window is refused, the book is
// saved, and the application is asked to quit only after that save succeeded. A failed
// save leaves the window open with its failure on screen.

import { invoke, listen, onCloseRequested, type CloseRequestedEvent, type Unlisten } from '../shell/bridge';
import { failureText } from './persistence';

export interface QuitGuard {
  operationRunning(): boolean;
  saveNow(): Promise<boolean>;
  showError(text: string): void;
}

export const quitFailures = {
  quit: 'Quit protection could not start: ',
  close: 'Close protection could not start: ',
} as const;

export function quitHandlers(guard: QuitGuard) {
  async function handleQuitRequest(): Promise<void> {
    if (guard.operationRunning()) return;
    if (await guard.saveNow()) await invoke('quit_app').catch(() => undefined);
  }
  async function handleCloseRequest(event: CloseRequestedEvent): Promise<void> {
    event.preventDefault();
    await handleQuitRequest();
  }
  return { handleQuitRequest, handleCloseRequest };
}

/** Subscribes both handlers; the answer cancels them, also those that complete later. */
export function attachQuitProtocol(guard: QuitGuard): Unlisten {
  const { handleQuitRequest, handleCloseRequest } = quitHandlers(guard);
  let detached = false;
  const cancels: Unlisten[] = [];
  const keep = (subscription: Promise<Unlisten>, failurePrefix: string) =>
    subscription.then(
      (cancel) => (detached ? cancel() : cancels.push(cancel)),
      (error: unknown) => guard.showError(failurePrefix + failureText(error)),
    );
  keep(listen<null>('request-quit', () => void handleQuitRequest()), quitFailures.quit);
  keep(onCloseRequested(handleCloseRequest), quitFailures.close);
  return () => {
    detached = true;
    cancels.splice(0).forEach((cancel) => cancel());
  };
}
