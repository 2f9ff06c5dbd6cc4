// The page kept for playing offline, in headless Chromium, as hosts upload it and players come
// back to it: a folder uploaded file by file in name order (as scp, rsync and FTP do) while a player
// visits, two copies of the game on one site, and what the first visit costs the server.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launchChromium } = require('./chromium');
const { servePage } = require('../../scripts/lib/serve_page');
const { timeout } = require('./pages');

const shippedPage = process.env.TOLMARO_PAGE;
const probePage = process.env.TOLMARO_PROBE_PAGE;

// One browser profile per test: each plays a player who keeps what earlier visits left.
async function withBrowser(body) {
  const browser = await launchChromium({ timeout });
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}

function folderOf(copies) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tolmaro-site-'));
  for (const [name, from] of Object.entries(copies)) fs.cpSync(from, path.join(root, name), { recursive: true });
  return root;
}

// A player's visit: a new tab on the page until the game shows or says it failed, and until the
// browser is done with any new service worker it found there (the check a browser makes at every
// visit, waited for); then the tab closes. Tells which build ran (the probe's or the shipped page),
// what the page said went wrong, and the console's errors.
async function visit(browser, url) {
  const page = await browser.newPage();
  page.setDefaultTimeout(timeout);
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(error.message));
  try {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => performance.getEntriesByName('Form1 shown').length > 0
      || !document.getElementById('failure').hidden, { timeout });
    const failure = await page.$eval('#failure', (failure) => (failure.hidden ? null : failure.textContent));
    const build = await page.evaluate(() => (globalThis.tolmaroProbe ? 'probe' : 'shipped'));
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      await registration.update().catch(() => {});
      const worker = registration.installing;
      if (!worker) return;
      await new Promise((settled) => {
        const check = () => ['installed', 'activated', 'redundant'].includes(worker.state) && settled();
        worker.addEventListener('statechange', check);
        check();
      });
    });
    return { build, failure, problems: problems.filter((problem) => !/sw\.js|service ?worker/i.test(problem)) };
  } finally {
    await page.close();
  }
}

// Visits after every file, or only once the new script is up, past the new service worker.
const uploads = {
  'a visit after every file': () => true,
  'a visit only once the new script is up': (name) => name === 'tolmaro.js',
};
for (const [what, visitsAfter] of Object.entries(uploads)) {
  test(`an upload in name order, ${what}: no two builds mixed, and the new one runs once whole`, async () => {
    const site = folderOf({ tolmaro: shippedPage });
    const folder = path.join(site, 'tolmaro');
    const server = await servePage(site);
    const url = `${server.origin}/tolmaro/`;
    try {
      await withBrowser(async (browser) => {
        assert.deepEqual(await visit(browser, url), { build: 'shipped', failure: null, problems: [] }, 'the first visit');
        const visits = [];
        for (const name of fs.readdirSync(probePage).sort()) {
          fs.copyFileSync(path.join(probePage, name), path.join(folder, name));
          if (visitsAfter(name)) visits.push({ after: name, ...(await visit(browser, url)) });
        }
        // The visit that finds the new build whole readies it; the one after runs it.
        if (!visitsAfter('tolmaro.wasm')) visits.push({ after: 'the upload', ...(await visit(browser, url)) });
        visits.push({ after: 'the upload', ...(await visit(browser, url)) });
        const expected = visits.map(({ after }, i) => ({ after, build: i === visits.length - 1 ? 'probe' : 'shipped', failure: null, problems: [] }));
        assert.deepEqual(visits, expected);
      });
    } finally {
      await server.close();
      fs.rmSync(site, { recursive: true, force: true });
    }
  });
}

test('two copies on one site each play offline', async () => {
  const site = folderOf({ tolmaro: shippedPage, 'tolmaro-beta': probePage });
  const server = await servePage(site);
  const { origin } = server;
  try {
    await withBrowser(async (browser) => {
      for (const copy of ['tolmaro', 'tolmaro-beta']) await visit(browser, `${origin}/${copy}/`);
      await server.close();
      const offline = [];
      for (const copy of ['tolmaro', 'tolmaro-beta']) {
        const { build, failure } = await visit(browser, `${origin}/${copy}/`).catch((error) => ({ failure: error.message }));
        offline.push({ copy, build, failure });
      }
      assert.deepEqual(offline, [{ copy: 'tolmaro', build: 'shipped', failure: null }, { copy: 'tolmaro-beta', build: 'probe', failure: null }]);
    });
  } finally {
    await server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});

test('the first visit, offline copy included, has each file sent once', async () => {
  const sent = [];
  const server = await servePage(shippedPage, { onSent: (file, bytes) => sent.push({ file, bytes }) });
  try {
    await withBrowser(async (browser) => {
      await visit(browser, `${server.origin}/`);
      const files = sent.map(({ file }) => file);
      assert.deepEqual(files.filter((file, i) => files.indexOf(file) !== i), [], `sent: ${files.sort()}`);
      assert.deepEqual([...new Set(files)].sort(), ['/icon-192.png', '/icon-32.png', '/icon-512.png', '/index.html',
        '/manifest.webmanifest', '/shell.js', '/sw.js', '/tolmaro.css', '/tolmaro.js', '/tolmaro.wasm']);
    });
  } finally {
    await server.close();
  }
});
