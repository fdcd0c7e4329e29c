import { createDocument } from '@mixmark-io/domino';
import { convertWord, type HtmlParser, type WordConversion, type WordConversionRequest } from './convertWord';
import { loadConverters } from './loadConverters';

// Converts Word documents away from the page's thread, which stays free for the writer's input.
// A request without a document only loads the converters. Each answer carries its request's
// number: the conversion (none for a load), or the text of its failure.

export interface WordWorkerRequest {
  id: number;
  request?: WordConversionRequest;
}

export type WordWorkerAnswer = { id: number; conversion: WordConversion | null } | { id: number; failure: string };

// A worker has no document parser of its own.
const parseHtml: HtmlParser = (html) => createDocument(html).body as unknown as HTMLElement;

// The worker's own global scope, as far as it is used here.
const scope = self as unknown as {
  onmessage: (event: MessageEvent<WordWorkerRequest>) => void;
  postMessage: (answer: WordWorkerAnswer) => void;
};

scope.onmessage = async (event) => {
  const { id, request } = event.data;
  let answer: WordWorkerAnswer;
  try {
    answer = { id, conversion: request ? await convertWord(request, parseHtml) : (await loadConverters(), null) };
  } catch (failure) {
    answer = { id, failure: failure instanceof Error ? failure.message : String(failure) };
  }
  scope.postMessage(answer);
};
