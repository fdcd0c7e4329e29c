interface ErrorBannerProps {
  errorText: string;
  onRetry(): void;
}

export function ErrorBanner({ errorText, onRetry }: ErrorBannerProps) {
  return (
    <div className="error-banner" role="alert">
      <strong>Your latest changes may not be saved.</strong>
      <p>{errorText}</p>
      <button type="button" onClick={onRetry}>
        Retry saving
      </button>
      {' Keep this window open and copy your text somewhere safe.'}
    </div>
  );
}
