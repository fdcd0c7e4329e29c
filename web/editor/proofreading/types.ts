import type { ComponentType, Ref } from 'react';

/** The checked text and, per UTF-16 unit, its editor position (-1 when it stands for no document content). */
export interface ProofText {
  text: string;
  positions: number[];
}

export type ProofKind = 'spelling' | 'grammar';

/** A validated issue, positioned in the editor by `from` and `to`. */
export interface ProofIssue {
  offset: number;
  length: number;
  text: string;
  kind: ProofKind;
  message: string;
  replacements: string[];
  from: number;
  to: number;
}

/** What a chapter editor offers the proofreader. */
export interface ProofreaderHost {
  /** Changes whenever the chapter's text changes. */
  revision: unknown;
  read(): ProofText;
  decorate(issues: ProofIssue[]): void;
  apply(issue: ProofIssue, replacement: string): boolean;
}

/** The rectangle a popup is placed against; null opens at the default place. */
export type ProofAnchor = Pick<DOMRect, 'left' | 'top' | 'right' | 'bottom' | 'width' | 'height'> | null;

/** What the proofreader offers the editor: `select` is called when the writer clicks a mark. */
export interface ProofreaderHandle {
  select(index: number | null, rectangle: ProofAnchor): void;
}

export type ProofreaderProps = ProofreaderHost & { ref?: Ref<ProofreaderHandle> };

/** The proofreader component each editor renders beside itself. */
export type ProofreaderSlot = ComponentType<ProofreaderProps>;
