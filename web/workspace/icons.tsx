// Decorative icons, hidden from assistive technology.

/** A panel outline with its divider at `dividerX`: left for chapters, right for writing support. */
export function PanelIcon({ dividerX }: { dividerX: 7 | 13 }) {
  return (
    <svg width="17" height="17" viewBox="0 0 20 20" fill="none" stroke="currentColor" strokeWidth="1.3" aria-hidden="true">
      <rect x="2.5" y="3.5" width="15" height="13" rx="2" />
      <line x1={dividerX} y1="4" x2={dividerX} y2="16" />
    </svg>
  );
}

export function ChevronIcon() {
  return (
    <svg width="10" height="10" viewBox="0 0 10 10" fill="none" stroke="currentColor" strokeWidth="1.3" strokeLinecap="round" strokeLinejoin="round" aria-hidden="true">
      <polyline points="2,4 5,7 8,4" />
    </svg>
  );
}
