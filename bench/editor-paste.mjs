#!/usr/bin/env node
// The whole corpus novel pasted into a chapter of the rich editor, and opened again, against the
// editor showing the same text set directly. Needs the real web view (TESSALINE_BUILD_DIR).
//   node bench/editor-paste.mjs [--short]
import { existsSync } from 'node:fs';
import { loadavg } from 'node:os';
import { appBinary } from '../tests/e2e/harness.mjs';
import { runLargePaste } from './editor/largePaste.mjs';

const short = process.argv.includes('--short');
// Figures mean little on a busy machine; say how busy it was.
console.log(`load average ${loadavg().map((load) => load.toFixed(1)).join(' ')}`);
if (existsSync(appBinary)) await runLargePaste({ rounds: short ? 1 : 3 });
else console.log(`${appBinary} is missing: build the project first`);
