import { useState } from 'react';
import { failureText } from './persistence';

/**
 * The busy and failure state of a confirmation dialog. On success the dialog stays busy:
 * the workspace removes it, so its buttons never come back for a second run.
 */
export function useDialogOperation() {
  const [busy, setBusy] = useState(false);
  const [errorText, setErrorText] = useState('');

  const run = async (operation: () => Promise<unknown>) => {
    setBusy(true);
    setErrorText('');
    try {
      await operation();
    } catch (failure) {
      setErrorText(failureText(failure));
      setBusy(false);
    }
  };

  return { busy, errorText, run };
}
