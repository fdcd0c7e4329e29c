// Fails the build when the page emits anything beyond the assets the core embeds.
import { readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';

const dist = process.env.TESSALINE_PAGE_DIR ?? new URL('../../build/page/', import.meta.url).pathname;
// The template, its icon, one main script, one stylesheet, the three converters that the
// import loads on demand and the worker that runs the Word converter.
const expected = [
  /^index\.html$/,
  /^favicon\.svg$/,
  /^assets\/index-[\w-]{8}\.js$/,
  /^assets\/index-[\w-]{8}\.css$/,
  /^assets\/mammoth\.browser-[\w-]{8}\.js$/,
  /^assets\/turndown\.browser\.es-[\w-]{8}\.js$/,
  /^assets\/turndown-plugin-gfm\.es-[\w-]{8}\.js$/,
  /^assets\/wordWorker-[\w-]{8}\.js$/,
];

const files = [];
const walk = (dir) => {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path);
    else files.push(relative(dist, path));
  }
};
walk(dist);

const emitted = (pattern) => files.filter((file) => pattern.test(file)).length;
const unexpected = files.filter((file) => !expected.some((pattern) => pattern.test(file)));
const missing = expected.filter((pattern) => emitted(pattern) !== 1);
if (unexpected.length || missing.length) {
  console.error(`page build: unexpected ${JSON.stringify(unexpected)}, missing ${missing.map(String)}`);
  process.exit(1);
}
