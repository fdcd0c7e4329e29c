/** Command or Control with "s" in either case; Shift may be held too. */
export function isSaveShortcut(event: KeyboardEvent): boolean {
  return (event.metaKey || event.ctrlKey) && event.key.toLowerCase() === 's';
}

/** Escape that the workspace handles: dialogs and menus handle their own. */
export function isWorkspaceEscape(event: KeyboardEvent): boolean {
  const target = event.target;
  return event.key === 'Escape' && !(target instanceof Element && target.closest('dialog, [role="menu"]'));
}
