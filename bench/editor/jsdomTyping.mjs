// Typing in the rich chapter editor under jsdom: finds hot spots in the change handling. jsdom does
// no layout or painting, so these figures are a lower bound on what the web view spends.
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { generateChapter } from './generateChapter.mjs';
import { formatRow, summarise } from './statistics.mjs';

const webDir = path.resolve(import.meta.dirname, '../../web');
const requireFromWeb = createRequire(path.join(webDir, 'package.json'));

function installDom() {
  const { JSDOM } = requireFromWeb('jsdom');
  const dom = new JSDOM('<!doctype html><html><body><div id="root"></div></body></html>', {
    url: 'http://localhost/',
    pretendToBeVisual: true,
  });
  const { window } = dom;
  for (const key of Object.getOwnPropertyNames(window)) {
    if (!(key in globalThis)) Object.defineProperty(globalThis, key, { configurable: true, writable: true, value: window[key] });
  }
  Object.defineProperty(globalThis, 'navigator', { configurable: true, value: window.navigator });
  // No layout in jsdom: the editor asks for rectangles when it scrolls the selection into view.
  for (const proto of [window.Range.prototype, window.Element.prototype]) {
    proto.getClientRects = () => [];
    proto.getBoundingClientRect = () => new window.DOMRect(0, 0, 0, 0);
  }
}

async function loadEditor() {
  const { createServer } = await import(pathToFileURL(path.join(webDir, 'node_modules/vite/dist/node/index.js')).href);
  const server = await createServer({ root: webDir, configFile: path.join(webDir, 'vite.config.ts'), server: { middlewareMode: true }, appType: 'custom', logLevel: 'error' });
  const editor = await server.ssrLoadModule('/editor/index.ts');
  return { server, editor };
}

const nextTask = () => new Promise((resolve) => setImmediate(resolve));

// A host that keeps the chapter in React state, as the workspace does with its book.
function mountHost(React, ReactDOM, ChapterEditor, markdown, withHandOver) {
  const container = document.createElement('div');
  document.body.append(container);
  const root = ReactDOM.createRoot(container);
  function Host() {
    const [book, setBook] = React.useState({ content: markdown, revision: 0 });
    const onChange = withHandOver ? (content) => setBook((b) => ({ ...b, content, revision: b.revision + 1 })) : undefined;
    return React.createElement(ChapterEditor, { chapterId: 'bench:chapter', initialContent: book.content, onChange });
  }
  ReactDOM.flushSync(() => root.render(React.createElement(Host)));
  const surface = container.querySelector('.ProseMirror');
  return { editor: surface.editor, unmount: () => root.unmount() };
}

async function typeKeys(editor, keys) {
  const middle = Math.floor(editor.state.doc.content.size / 2);
  editor.commands.setTextSelection(middle);
  const handling = [];
  const toTask = [];
  for (let i = 0; i < keys; i += 1) {
    const start = performance.now();
    editor.view.dispatch(editor.state.tr.insertText(i % 6 === 5 ? ' ' : 'e'));
    handling.push(performance.now() - start);
    await nextTask();
    toTask.push(performance.now() - start);
  }
  return { handling: summarise(handling), toTask: summarise(toTask) };
}

function timeEach(repeats, work) {
  const samples = [];
  for (let i = 0; i < repeats; i += 1) {
    const start = performance.now();
    work();
    samples.push(performance.now() - start);
  }
  return summarise(samples);
}

export async function runJsdom({ sizes, keys }) {
  installDom();
  const { server, editor: module } = await loadEditor();
  const React = requireFromWeb('react');
  const ReactDOM = { ...requireFromWeb('react-dom/client'), flushSync: requireFromWeb('react-dom').flushSync };
  console.log('Rich editor typing under jsdom (no layout or paint; a lower bound)');
  for (const words of sizes) {
    const markdown = generateChapter(words);
    const baseline = mountHost(React, ReactDOM, module.ChapterEditor, markdown, false);
    const bare = await typeKeys(baseline.editor, keys);
    const serialise = timeEach(keys, () => baseline.editor.getMarkdown());
    const json = timeEach(keys, () => baseline.editor.getJSON());
    baseline.unmount();
    const host = mountHost(React, ReactDOM, module.ChapterEditor, markdown, true);
    const full = await typeKeys(host.editor, keys);
    host.unmount();
    console.log(`\n${words.toLocaleString('en-GB')} words (${markdown.length.toLocaleString('en-GB')} characters of Markdown)`);
    console.log(formatRow('  transaction only (baseline)', bare.handling));
    console.log(formatRow('  getJSON of the whole document', json));
    console.log(formatRow('  getMarkdown of the whole document', serialise));
    console.log(formatRow('  key to end of change handling', full.handling));
    console.log(formatRow('  key to next task (React render done)', full.toTask));
    console.log(`  ratio change handling / baseline (median): ${(full.handling.median / bare.handling.median).toFixed(1)}×`);
  }
  await server.close();
}
