import { useCallback, useEffect, useImperativeHandle, useLayoutEffect, useRef, useState } from 'react';
import type { ProofAnchor, ProofIssue, ProofreaderProps } from '../editor';
import { invoke } from '../shell/bridge';
import { placeProofPopup, type PopupPlace } from './placeProofPopup';
import { ProofCache } from './ProofCache';
import { ProofPopup } from './ProofPopup';
import { ignoreKey, proofSnapshot } from './proofKeys';
import { readProofLanguage, type ProofLanguage } from './readProofLanguage';
import { runProofCheck } from './runProofCheck';

const CHECK_DELAY_MS = 900;

interface PopupState extends PopupPlace {
  index: number | null;
}

const askCore = (text: string, language: ProofLanguage) => invoke<unknown>('proofread', { text, language });

/**
 * Checks the chapter as it opens and 900 ms after its last change, hands the issues to the editor
 * to mark, and offers fixes.
 */
export function Proofreader({ revision, read, decorate, apply, ref }: ProofreaderProps) {
  const [language] = useState(readProofLanguage);
  const [issues, setIssues] = useState<ProofIssue[]>([]);
  const [popup, setPopup] = useState<PopupState | null>(null);
  const [proofError, setProofError] = useState('');
  const [recheckCount, setRecheckCount] = useState(0);
  const checkRun = useRef(0);
  const checkedSnapshot = useRef<string | null>(null);
  const ignored = useRef(new Set<string>());
  const checkQueue = useRef<Promise<void>>(Promise.resolve());
  const cache = useRef(new ProofCache());
  const host = useRef({ read, decorate, apply });
  // Nobody is typing yet when the chapter opens, so its first check need not wait.
  const opening = useRef(true);
  useLayoutEffect(() => {
    host.current = { read, decorate, apply };
  });

  const show = useCallback((list: ProofIssue[]) => {
    setIssues(list);
    host.current.decorate(list);
  }, []);
  const closePopup = useCallback(() => setPopup(null), []);

  useEffect(() => {
    checkRun.current += 1;
    const run = checkRun.current;
    checkedSnapshot.current = null;
    show([]);
    setPopup(null);
    setProofError('');
    const check = async () => {
      const result = await runProofCheck({
        language,
        cache: cache.current,
        ignored: ignored.current,
        isCurrent: () => checkRun.current === run,
        read: () => host.current.read(),
        ask: askCore,
      });
      if (result.kind === 'shown') {
        checkedSnapshot.current = result.snapshot;
        show(result.issues);
      } else if (result.kind === 'failed') {
        setProofError(result.error);
        show([]);
      }
    };
    const queueCheck = () => {
      // A check that throws (a failing `decorate`, say) must not stop the checks queued after it.
      checkQueue.current = checkQueue.current.then(check).catch((error: unknown) => console.error(error));
    };
    let timer: ReturnType<typeof setTimeout> | undefined;
    let frame: number | undefined;
    if (opening.current) {
      // The chapter's first frame comes first: a task queued from a frame's callback runs once
      // that frame is painted.
      frame = requestAnimationFrame(() => (timer = setTimeout(queueCheck, 0)));
    } else {
      timer = setTimeout(queueCheck, CHECK_DELAY_MS);
    }
    opening.current = false;
    return () => {
      if (frame !== undefined) cancelAnimationFrame(frame);
      clearTimeout(timer);
      checkRun.current += 1;
    };
  }, [revision, language, recheckCount, show]);

  const shownUnchanged = () => checkedSnapshot.current === proofSnapshot(host.current.read());

  const select = (index: number | null, rectangle: ProofAnchor) => {
    if (index !== null && (!shownUnchanged() || issues[index] === undefined)) return;
    setPopup({ index, ...placeProofPopup(rectangle, window.innerWidth, window.innerHeight) });
  };
  useImperativeHandle(ref, () => ({ select }));

  const shownIssue = popup?.index != null ? (issues[popup.index] ?? null) : null;

  const replace = (replacement: string) => {
    if (shownIssue && shownUnchanged()) host.current.apply(shownIssue, replacement);
    setPopup(null);
    show([]);
    setRecheckCount((count) => count + 1);
  };

  const ignore = () => {
    if (!shownIssue) return;
    const key = ignoreKey(language, shownIssue);
    ignored.current.add(key);
    show(issues.filter((issue) => ignoreKey(language, issue) !== key));
    setPopup(null);
  };

  const tryAgain = () => {
    cache.current.clear();
    setRecheckCount((count) => count + 1);
  };

  if (popup) {
    if (popup.index !== null && !shownIssue) return null;
    return (
      <ProofPopup
        place={popup}
        issue={shownIssue}
        error={proofError}
        onClose={closePopup}
        onReplace={replace}
        onIgnore={ignore}
        onTryAgain={tryAgain}
      />
    );
  }
  if (proofError === '') return null;
  return (
    <button type="button" className="proof-error-notice quiet-button" onClick={() => select(null, null)}>
      Spelling check unavailable · Details
    </button>
  );
}
