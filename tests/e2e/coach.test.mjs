// The coach through the real bridge: the window's ask_coach reaches an HTTPS server on loopback.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { createServer } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchApp } from './harness.mjs';

const token = 'c0ffee'.repeat(10) + 'beef';

// A throwaway certificate for 127.0.0.1, trusted by the e2e build through its CA file.
function makeCertificate(folder) {
  const cert = join(folder, 'cert.pem');
  const key = join(folder, 'key.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-days', '2', '-subj', '/CN=localhost', '-addext', 'subjectAltName=IP:127.0.0.1,DNS:localhost',
    '-keyout', key, '-out', cert], { stdio: 'ignore' });
  return { cert, key };
}

async function startCoachServer({ cert, key }, requests) {
  const server = createServer({ cert: readFileSync(cert), key: readFileSync(key) }, (req, res) => {
    let body = '';
    req.setEncoding('utf8');
    req.on('data', (chunk) => { body += chunk; });
    req.on('end', () => {
      requests.push({ method: req.method, url: req.url, headers: req.headers, body });
      res.writeHead(200, { 'content-type': 'application/json' });
      res.end(JSON.stringify({ answer: '\nEnd on the harpoon, not after it.\n' }));
    });
  });
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  return server;
}

test('ask_coach posts the sorted payload with the token and answers with the coach text', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tessaline-coach-'));
  const requests = [];
  const certificate = makeCertificate(folder);
  const server = await startCoachServer(certificate, requests);
  process.env.TESSALINE_E2E_COACH_ENDPOINT = `https://127.0.0.1:${server.address().port}/ask`;
  process.env.TESSALINE_E2E_COACH_CA_FILE = certificate.cert;
  const app = await launchApp({
    prepare: (launched) => {
      mkdirSync(launched.dataDir, { recursive: true });
      writeFileSync(join(launched.dataDir, 'coach-access.json'), JSON.stringify({ token }));
    },
  });
  try {
    const payload = { question: 'Where should the chapter end?', passage: 'Call me Ishmael.', history: [],
      notes: { plot: '', characters: [] } };
    const reply = await app.invoke('ask_coach', { payload });
    assert.deepEqual(reply, { ok: true, value: '\nEnd on the harpoon, not after it.\n' });
    assert.equal(requests.length, 1);
    const [request] = requests;
    assert.deepEqual([request.method, request.url], ['POST', '/ask']);
    assert.equal(request.headers.authorization, `Bearer ${token}`);
    assert.equal(request.headers['content-type'], 'application/json');
    assert.equal(request.headers['user-agent'], undefined);
    assert.equal(request.body,
      '{"history":[],"notes":{"characters":[],"plot":""},"passage":"Call me Ishmael.","question":"Where should the chapter end?"}');

    rmSync(join(app.dataDir, 'coach-access.json'));
    assert.deepEqual(await app.invoke('ask_coach', { payload }), {
      ok: false,
      error: 'Connect this Mac first: run npm run coach:connect in the Marlowen folder.',
    });
    assert.deepEqual(await app.invoke('ask_coach', {}), {
      ok: false,
      error: 'invalid args `payload` for command `ask_coach`: command ask_coach missing required key payload',
    });
  } finally {
    await app.dispose();
    server.close();
    rmSync(folder, { recursive: true, force: true });
  }
});
