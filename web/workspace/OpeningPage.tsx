interface OpeningPageProps {
  loading: boolean;
  errorText: string;
  onRetry(): void;
}

/** Stands in place of the workspace while the book opens, or when it could not be opened. */
export function OpeningPage({ loading, errorText, onRetry }: OpeningPageProps) {
  return (
    <main className="opening">
      <h1>{loading ? 'Opening your book…' : 'Your book could not be opened.'}</h1>
      {errorText && <p role="alert">{errorText}</p>}
      {!loading && (
        <button type="button" onClick={onRetry}>
          Try opening again
        </button>
      )}
    </main>
  );
}
