// Fails the build when the page emits anything beyond the assets the core embeds.
import { readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';

const dist = new URL('../../dist/', import.meta.url).pathname;
const required = [
  /^index\.html$/,
  /^favicon\.svg$/,
  /^assets\/index-[\w-]{8}\.js$/,
  /^assets\/index-[\w-]{8}\.css$/,
];
// The converters are emitted once the import reader reaches them, and then all three.
const converters = [
  /^assets\/mammoth\.browser-[\w-]{8}\.js$/,
  /^assets\/turndown\.browser\.es-[\w-]{8}\.js$/,
  /^assets\/turndown-plugin-gfm\.es-[\w-]{8}\.js$/,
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
const anyConverter = converters.some((pattern) => emitted(pattern) > 0);
const expected = anyConverter ? [...required, ...converters] : required;
const unexpected = files.filter((file) => !expected.some((pattern) => pattern.test(file)));
const missing = expected.filter((pattern) => emitted(pattern) !== 1);
if (unexpected.length || missing.length) {
  console.error(`page build: unexpected ${JSON.stringify(unexpected)}, missing ${missing.map(String)}`);
  process.exit(1);
}
