// A static server for the browser build: files as they are, or their pre-compressed copy
// (.br, .gz) when the browser takes it. Used by ./web.sh and the browser tests.
//
//   node tools/web/serve.mjs SITE_DIR [PORT] [HOST]     (defaults: an ephemeral port, 127.0.0.1)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
// Hashed names never change their contents; the page, the manifest and the worker do.
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;

function fileFor(root, urlPath) {
  const decoded = decodeURIComponent(urlPath.split('?')[0]);
  const relative = path.normalize(decoded).replace(/^(\.\.(\/|\\|$))+/, '');
  const file = path.join(root, relative.endsWith('/') ? path.join(relative, 'index.html') : relative);
  return file.startsWith(root) ? file : null;
}

function handle(root, request, response) {
  const file = fileFor(root, request.url);
  if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('not found\n');
    return;
  }
  const accepted = String(request.headers['accept-encoding'] || '');
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    Vary: 'Accept-Encoding',
  };
  let body = file;
  for (const [name, suffix] of ENCODINGS) {
    if (accepted.includes(name) && fs.existsSync(file + suffix)) {
      body = file + suffix;
      headers['Content-Encoding'] = name;
      break;
    }
  }
  headers['Content-Length'] = fs.statSync(body).size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') response.end();
  else fs.createReadStream(body).pipe(response);
}

// Resolves with the server and its address ("http://127.0.0.1:PORT/").
export function startServer(root, { port = 0, host = '127.0.0.1' } = {}) {
  const absolute = path.resolve(root);
  const server = http.createServer((request, response) => handle(absolute, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
      resolve({ server, url: `http://${shown}:${address.port}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port = '0', host = '127.0.0.1'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node tools/web/serve.mjs SITE_DIR [PORT] [HOST]');
    process.exit(2);
  }
  const { url } = await startServer(root, { port: Number(port), host });
  console.log(`Kana Cards is served at ${url}`);
}
