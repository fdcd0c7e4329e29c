// A coach on loopback for end-to-end tests, trusted by the automation build through its CA file.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const coachToken = 'ab'.repeat(32);

/**
 * Runs `body({ prepare, payloads })` with a coach whose answer to each payload is the body text
 * `respond(payload)` gives (undefined leaves the question unanswered). `prepare` writes the
 * connection file into a launch's data folder; `payloads` lists what the coach received.
 */
export async function withLoopbackCoach(respond, body) {
  const folder = mkdtempSync(join(tmpdir(), 'tessaline-coach-'));
  const cert = join(folder, 'cert.pem');
  const key = join(folder, 'key.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-days', '2', '-subj', '/CN=localhost', '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', key, '-out', cert],
  { stdio: 'ignore' });
  const payloads = [];
  const server = createServer({ cert: readFileSync(cert), key: readFileSync(key) }, (req, res) => {
    let text = '';
    req.setEncoding('utf8');
    req.on('data', (chunk) => { text += chunk; });
    req.on('end', () => {
      const payload = JSON.parse(text);
      payloads.push(payload);
      const answer = respond(payload);
      if (answer === undefined) return;
      res.writeHead(200, { 'content-type': 'application/json' });
      res.end(answer);
    });
  });
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  process.env.TESSALINE_E2E_COACH_ENDPOINT = `https://127.0.0.1:${server.address().port}/ask`;
  process.env.TESSALINE_E2E_COACH_CA_FILE = cert;
  const prepare = (launched) => {
    mkdirSync(launched.dataDir, { recursive: true });
    writeFileSync(join(launched.dataDir, 'coach-access.json'), JSON.stringify({ token: coachToken }));
  };
  try {
    await body({ prepare, payloads });
  } finally {
    delete process.env.TESSALINE_E2E_COACH_ENDPOINT;
    delete process.env.TESSALINE_E2E_COACH_CA_FILE;
    server.closeAllConnections();
    server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}
