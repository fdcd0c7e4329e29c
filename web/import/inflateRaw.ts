// Inflates one deflated zip entry with the page's own decompressor, a little input at a time,
// so that a part claiming to be small but unpacking to gigabytes is stopped at the budget and
// the page can still answer the writer (Cancel) between pieces.

const INPUT_PIECE = 16 * 1024;
const WORK_BEFORE_YIELD_MS = 30;

export class OverBudget extends Error {}

const yieldToPage = () => new Promise((resolve) => setTimeout(resolve, 0));

function joined(pieces: readonly Uint8Array[], length: number): Uint8Array {
  const out = new Uint8Array(length);
  let at = 0;
  for (const piece of pieces) {
    out.set(piece, at);
    at += piece.length;
  }
  return out;
}

/** The inflated bytes; fails with `OverBudget` once they pass `budget` bytes, or when `signal` aborts. */
export async function inflateRaw(data: Uint8Array, budget: number, signal?: AbortSignal): Promise<Uint8Array> {
  let offset = 0;
  const source = new ReadableStream<BufferSource>(
    {
      pull(controller) {
        if (offset >= data.length) controller.close();
        else controller.enqueue(data.slice(offset, (offset += INPUT_PIECE)));
      },
    },
    { highWaterMark: 0 },
  );
  const reader = source.pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const pieces: Uint8Array[] = [];
  let length = 0;
  let workedSince = performance.now();
  try {
    for (;;) {
      signal?.throwIfAborted();
      const { done, value } = await reader.read();
      if (done) return joined(pieces, length);
      length += value.length;
      if (length > budget) throw new OverBudget();
      pieces.push(value);
      if (performance.now() - workedSince > WORK_BEFORE_YIELD_MS) {
        await yieldToPage();
        workedSince = performance.now();
      }
    }
  } catch (failure) {
    void reader.cancel().catch(() => undefined);
    throw failure;
  }
}
