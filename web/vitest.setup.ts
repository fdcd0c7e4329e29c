// Testing Library unmounts after each test only when test globals are on; these tests import
// their functions, so unmount here, before jsdom goes and editors' timers would outlive it. The
// editors tests make themselves go the same way.
import { cleanup } from '@testing-library/react';
import { afterEach, beforeAll, vi } from 'vitest';
import { destroyTestEditors } from './editor/testing/testEditors';

// A test that mounts the workspace or an editor in jsdom takes well under a second alone, but
// several seconds while the machine runs other builds; the default five seconds then fail it.
vi.setConfig({ testTimeout: 30000 });

afterEach(() => {
  cleanup();
  destroyTestEditors();
});

// jsdom has <dialog> without its modal methods.
beforeAll(() => {
  HTMLDialogElement.prototype.showModal = function showModal(this: HTMLDialogElement) {
    this.setAttribute('open', '');
  };
  HTMLDialogElement.prototype.close = function close(this: HTMLDialogElement) {
    this.removeAttribute('open');
  };
});
