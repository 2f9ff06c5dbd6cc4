// Serves the game's web page, one static folder, as a host should: under a strict content security
// policy, compressed, with headers that let a browser keep what it has and ask whether it changed.
// Node.js's own modules only. `scripts/play web` and the browser tests use it.
// Usage: node scripts/lib/serve_page.js FOLDER [PORT]   (127.0.0.1; PORT 0 or none: a free one)
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

// Nothing but the page's own files; WebAssembly may compile; no page may frame it (`frameAncestors`
// names the sites that may, for a host whose portal shows the game in a frame).
const policyFor = (frameAncestors) =>
  `default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; frame-ancestors ${frameAncestors}`;
const contentSecurityPolicy = policyFor("'none'");

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const compressible = new Set(['.html', '.css', '.js', '.wasm', '.webmanifest']);

// Each file's bytes and packed forms, kept while the file stays the same.
const kept = new Map();
function read(file) {
  const stat = fs.statSync(file);
  const stamp = `${stat.size}-${stat.mtimeMs}`;
  let entry = kept.get(file);
  if (!entry || entry.stamp !== stamp) {
    const bytes = fs.readFileSync(file);
    entry = { stamp, bytes, etag: `"${crypto.createHash('sha256').update(bytes).digest('base64url').slice(0, 22)}"`, packed: {} };
    kept.set(file, entry);
  }
  return entry;
}

function pack(entry, encoding) {
  if (!entry.packed[encoding]) {
    entry.packed[encoding] = encoding === 'br'
      ? zlib.brotliCompressSync(entry.bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } })
      : zlib.gzipSync(entry.bytes, { level: 9 });
  }
  return entry.packed[encoding];
}

// The first of brotli and gzip that the browser accepts, if any.
function encodingFor(request) {
  const accepted = (request.headers['accept-encoding'] || '').split(',').map((part) => part.trim().split(';'))
    .filter(([, quality]) => !quality || Number(quality.split('=')[1]) > 0).map(([name]) => name);
  return ['br', 'gzip'].find((encoding) => accepted.includes(encoding));
}

function handle(folder, { policy, onSent }, request, response) {
  response.setHeader('Content-Security-Policy', policy);
  response.setHeader('X-Content-Type-Options', 'nosniff');
  response.setHeader('Referrer-Policy', 'no-referrer');
  response.setHeader('Cross-Origin-Opener-Policy', 'same-origin');
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(folder, path.normalize(name));
  if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
    return;
  }
  const entry = read(file);
  const extension = path.extname(file);
  // The names carry no version: a browser keeps each file but asks each time whether it changed.
  response.setHeader('Cache-Control', 'no-cache');
  response.setHeader('ETag', entry.etag);
  if (compressible.has(extension)) response.setHeader('Vary', 'Accept-Encoding');
  if (request.headers['if-none-match'] === entry.etag) {
    response.writeHead(304).end();
    return;
  }
  const encoding = compressible.has(extension) ? encodingFor(request) : undefined;
  const body = encoding ? pack(entry, encoding) : entry.bytes;
  response.writeHead(200, {
    'Content-Type': types[extension] || 'application/octet-stream',
    'Content-Length': body.length,
    ...(encoding ? { 'Content-Encoding': encoding } : {}),
  });
  response.end(request.method === 'HEAD' ? undefined : body);
  if (request.method === 'GET') onSent?.(name, body.length);
}

// Serves `folder` on `host`:`port` (0: a free port); resolves to its origin and a close().
// `onSent(path, bytes)` is told of every file sent whole, with the bytes of its body as sent.
async function servePage(folder, { port = 0, host = '127.0.0.1', frameAncestors = "'none'", onSent } = {}) {
  const root = path.resolve(folder);
  const options = { policy: policyFor(frameAncestors), onSent };
  const server = http.createServer((request, response) => handle(root, options, request, response));
  await new Promise((listening, failed) => {
    server.once('error', failed);
    server.listen(port, host, listening);
  });
  return {
    origin: `http://${host}:${server.address().port}`,
    close: () => new Promise((closed) => {
      server.closeAllConnections();
      server.close(closed);
    }),
  };
}

module.exports = { contentSecurityPolicy, servePage };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve_page.js FOLDER [PORT]');
    process.exit(2);
  }
  servePage(folder, { port: Number(port || 0) }).then(({ origin }) => {
    console.log(`Tolmaro is at ${origin}/ (Ctrl+C stops it)`);
  }, (error) => {
    console.error(`cannot serve the page: ${error.message}`);
    process.exit(1);
  });
}
