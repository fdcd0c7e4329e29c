import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ArgsBytes } from '../shell/bridge';

// The store keeps the early request in its module: each test loads a fresh copy.
async function freshStore(invoke: (cmd: string, args: string | ArgsBytes) => Promise<unknown>) {
  vi.resetModules();
  window.__tessalineBridge = { invoke: vi.fn(invoke), subscribe: vi.fn() };
  return { ...(await import('./coreBookStore')), invoke: window.__tessalineBridge.invoke };
}

afterEach(() => {
  delete window.__tessalineBridge;
});

describe('the early request for the saved book', () => {
  it('is taken by the first load only; later loads ask again', async () => {
    let answers = 0;
    const { startLoadingBook, coreBookStore, invoke } = await freshStore(async () => ({ title: `answer ${++answers}` }));
    startLoadingBook();
    const [cmd, args] = vi.mocked(invoke).mock.calls[0] as [string, ArgsBytes];
    expect([cmd, new TextDecoder().decode(args.bytes.subarray(args.start, args.end))]).toEqual(['load_book', '{}']);
    await expect(coreBookStore.load()).resolves.toEqual({ title: 'answer 1' });
    await expect(coreBookStore.load()).resolves.toEqual({ title: 'answer 2' });
    expect(invoke).toHaveBeenCalledTimes(2);
  });

  it('hands a refusal that came before the first load to that load', async () => {
    const { startLoadingBook, coreBookStore } = await freshStore(() => Promise.reject('The book could not be read.'));
    startLoadingBook();
    // Refused well before anything takes it.
    await new Promise((resolve) => setTimeout(resolve, 10));
    await expect(coreBookStore.load()).rejects.toBe('The book could not be read.');
  });

  it('tells when its answer has come, a refusal as well, without taking it', async () => {
    let refuse = (_reason: string) => {};
    const { startLoadingBook, earlyLoadSettled, coreBookStore } = await freshStore(
      () => new Promise((_resolve, reject) => (refuse = reject)),
    );
    startLoadingBook();
    let settled = false;
    void earlyLoadSettled().then(() => (settled = true));
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(settled).toBe(false);
    refuse('The book could not be read.');
    await vi.waitFor(() => expect(settled).toBe(true));
    await expect(coreBookStore.load()).rejects.toBe('The book could not be read.');
  });

  it('takes the request the page made before its script, and asks for no other', async () => {
    const { startLoadingBook, coreBookStore, invoke } = await freshStore(async () => ({ title: 'asked again' }));
    window.__bookOnItsWay = Promise.resolve({ title: 'asked first' });
    startLoadingBook();
    await expect(coreBookStore.load()).resolves.toEqual({ title: 'asked first' });
    expect(invoke).not.toHaveBeenCalled();
  });

  it('when none was made, the first load asks', async () => {
    const { coreBookStore, invoke } = await freshStore(async () => null);
    await expect(coreBookStore.load()).resolves.toBeNull();
    expect(invoke).toHaveBeenCalledTimes(1);
  });
});
