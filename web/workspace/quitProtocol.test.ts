import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invoke, listen, onCloseRequested } from '../shell/bridge';
import { attachQuitProtocol, quitHandlers, type QuitGuard } from './quitProtocol';

vi.mock('../shell/bridge', () => ({
  invoke: vi.fn(async () => null),
  listen: vi.fn(async () => () => undefined),
  onCloseRequested: vi.fn(async () => () => undefined),
}));

function guard(overrides: Partial<QuitGuard> = {}): QuitGuard & { errors: string[] } {
  const errors: string[] = [];
  return {
    errors,
    operationRunning: () => false,
    saveNow: async () => true,
    showError: (text) => errors.push(text),
    ...overrides,
  };
}

function closeRequest() {
  let prevented = false;
  return { preventDefault: () => (prevented = true), isPreventDefault: () => prevented };
}

beforeEach(() => vi.mocked(invoke).mockClear());

describe('closing the window', () => {
  it('prevents the close before saving and quits after a good save', async () => {
    let finishSave!: (ok: boolean) => void;
    const { handleCloseRequest } = quitHandlers(guard({ saveNow: () => new Promise((resolve) => (finishSave = resolve)) }));
    const request = closeRequest();
    const handled = handleCloseRequest(request);
    expect(request.isPreventDefault()).toBe(true);
    expect(invoke).not.toHaveBeenCalled();
    finishSave(true);
    await handled;
    expect(invoke).toHaveBeenCalledWith('quit_app');
  });

  it.each([
    ['the save fails', guard({ saveNow: async () => false })],
    ['a book operation runs', guard({ operationRunning: () => true, saveNow: vi.fn(async () => true) })],
  ])('keeps the window open when %s', async (_, quitGuard) => {
    const request = closeRequest();
    await quitHandlers(quitGuard).handleCloseRequest(request);
    expect(request.isPreventDefault()).toBe(true);
    expect(invoke).not.toHaveBeenCalled();
  });
});

describe('attachQuitProtocol', () => {
  it('reports subscriptions that could not be made', async () => {
    vi.mocked(listen).mockRejectedValueOnce(new Error('The command bridge is not available.'));
    vi.mocked(onCloseRequested).mockRejectedValueOnce('no window');
    const quitGuard = guard();
    attachQuitProtocol(quitGuard);
    await vi.waitFor(() => expect(quitGuard.errors).toHaveLength(2));
    expect(quitGuard.errors.sort()).toEqual([
      'Close protection could not start: no window',
      'Quit protection could not start: The command bridge is not available.',
    ]);
  });

  it('cancels a subscription that completes after detaching', async () => {
    const cancel = vi.fn();
    let complete!: (unlisten: () => void) => void;
    vi.mocked(onCloseRequested).mockReturnValueOnce(new Promise((resolve) => (complete = resolve)));
    const detach = attachQuitProtocol(guard());
    detach();
    complete(cancel);
    await vi.waitFor(() => expect(cancel).toHaveBeenCalledOnce());
  });

  it('answers "request-quit" like a close', async () => {
    attachQuitProtocol(guard());
    const handler = vi.mocked(listen).mock.calls.at(-1)![1];
    handler({ event: 'request-quit', payload: null });
    await vi.waitFor(() => expect(invoke).toHaveBeenCalledWith('quit_app'));
  });
});
