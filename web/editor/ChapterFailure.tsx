import { Component, type ReactNode } from 'react';

interface ChapterFailureProps {
  /** Shown in place of the children once any of them has failed. */
  fallback: ReactNode;
  children: ReactNode;
}

/**
 * Keeps a failure while showing one chapter at that chapter: its part of the page gives way to
 * `fallback`, and the workspace around it goes on. The workspace places a new one for each
 * chapter it opens.
 */
export class ChapterFailure extends Component<ChapterFailureProps, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  render() {
    return this.state.failed ? this.props.fallback : this.props.children;
  }
}
