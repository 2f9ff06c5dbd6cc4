// The page as a host serves it and a player keeps it, in headless Chromium: the server's policy,
// packing and cache headers; the page playing with the network gone after a first visit; and no
// accessibility fault that axe-core finds, in any state of the game.
'use strict';

const { after, before, describe, test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const { launchChromium } = require('./chromium');
const { servePage } = require('../../scripts/lib/serve_page');
const { letFramesPass, probeLines, sharedBrowser, startGame, waitForLine, waitUntilShown } = require('./pages');

const shippedPage = process.env.TOLMARO_PAGE;
const probePage = process.env.TOLMARO_PROBE_PAGE;
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const openPage = sharedBrowser(launchChromium);

describe('the page server', () => {
  let server;
  before(async () => {
    server = await servePage(shippedPage);
  });
  after(async () => {
    await server?.close();
  });

  test('sends every file under the strict policy, packed where it packs, and answers a known version with 304', async () => {
    const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; frame-ancestors 'none'";
    const cases = [
      { path: '/', type: 'text/html; charset=utf-8', packed: true },
      { path: '/tolmaro.js', type: 'text/javascript; charset=utf-8', packed: true },
      { path: '/tolmaro.wasm', type: 'application/wasm', packed: true },
      { path: '/tolmaro.css', type: 'text/css; charset=utf-8', packed: true },
      { path: '/icon-192.png', type: 'image/png', packed: false },
    ];
    for (const { path, type, packed } of cases) {
      const response = await fetch(server.origin + path, { headers: { 'Accept-Encoding': 'gzip' } });
      await response.arrayBuffer();
      assert.equal(response.status, 200, path);
      assert.equal(response.headers.get('content-type'), type, path);
      assert.equal(response.headers.get('content-security-policy'), policy, path);
      assert.equal(response.headers.get('content-encoding'), packed ? 'gzip' : null, path);
      assert.equal(response.headers.get('cache-control'), 'no-cache', path);
      const again = await fetch(server.origin + path, { headers: { 'If-None-Match': response.headers.get('etag') } });
      assert.equal(again.status, 304, path);
    }
    for (const path of ['/nothing.js', '/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt']) {
      assert.equal((await fetch(server.origin + path)).status, 404, path);
    }
  });
});

test('is installable, and after a first visit plays with the server gone', async () => {
  const server = await servePage(probePage);
  const { page, allProblems, close } = await openPage(probePage, { server });
  try {
    await page.evaluate(() => navigator.serviceWorker.ready);
    // What a browser asks of a page before it offers to install it.
    const { installabilityErrors } = await (await page.createCDPSession()).send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await server.close();
    await page.reload({ waitUntil: 'load' });
    await waitUntilShown(page);
    await startGame(page);
    await waitForLine(page, 'tick');
    assert.deepEqual(await allProblems(), []);
  } finally {
    await close();
  }
});

test('plays in a frame on another site, the end-of-game message and the focus as on its own', async () => {
  const server = await servePage(probePage, { frameAncestors: '*' });
  // A portal's page, on a site of its own, showing the game in a frame.
  const portal = http.createServer((request, response) => response.writeHead(200, { 'Content-Type': 'text/html' })
    .end(`<!doctype html><title>Portal</title><iframe src="${server.origin}/" width="400" height="400"></iframe>`));
  await new Promise((listening) => portal.listen(0, '127.0.0.1', listening));
  const { page, allProblems, close } = await openPage(probePage, { server, untilShown: false });
  try {
    await page.goto(`http://localhost:${portal.address().port}/`);
    const frame = await (await page.waitForSelector('iframe')).contentFrame();
    await waitUntilShown(frame);
    // What the browser blocks in a frame of another site, it says in that frame's own log.
    const frameTarget = await page.browser().waitForTarget((target) => target.url() === `${server.origin}/` && target.type() === 'other');
    const frameLog = await frameTarget.createCDPSession();
    const blocked = [];
    frameLog.on('Log.entryAdded', ({ entry }) => entry.level === 'error' && blocked.push(entry.text));
    await startGame(frame);
    await page.keyboard.press('b'); // the bird drops on the head: the next tick ends the game
    await waitForLine(frame, /^showMessage\(/);
    assert.equal(await frame.evaluate(() => document.activeElement.textContent), 'OK');
    await frameLog.send('Log.enable'); // and what it logged so far
    const portalOwn = (problem) => problem.startsWith(`request to http://localhost:${portal.address().port}/`);
    assert.deepEqual([...(await allProblems()).filter((problem) => !portalOwn(problem)), ...blocked], [], 'with the message open');
    await page.keyboard.press('Enter');
    await waitForLine(frame, 'setStartButtonVisible(true)');
    assert.equal(await frame.evaluate(() => document.activeElement.id), 'Command1');
  } finally {
    await close();
    await server.close();
    portal.close();
  }
});

describe('accessibility, by axe-core', () => {
  // Runs axe-core in the page, past the page's policy as a browser's own tools are.
  async function faults(page) {
    await page.evaluate(axeSource);
    const { violations } = await page.evaluate(() => globalThis.axe.run(document));
    return violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(', ')}`);
  }

  test('finds nothing with the game stopped, running, or over with its message open', async () => {
    const { page, close } = await openPage(probePage);
    try {
      assert.deepEqual(await faults(page), [], 'stopped');
      await page.evaluate(() => {
        globalThis.scoreWrites = 0;
        new MutationObserver((records) => { globalThis.scoreWrites += records.length; })
          .observe(document.getElementById('score'), { childList: true, characterData: true, subtree: true });
      });
      await startGame(page);
      assert.deepEqual(await faults(page), [], 'running');
      await page.keyboard.press('b'); // the bird drops on the head: the next tick ends the game
      await waitForLine(page, /^showMessage\(/);
      await letFramesPass(page, 2);
      assert.deepEqual(await faults(page), [], 'message open');
      // The score is also text in the page, told politely, and only when it changes.
      const texts = (await probeLines(page)).filter((line) => line.startsWith('setScoreText(')).map((line) => line.slice(13, -1));
      const changes = texts.filter((text, i) => text !== (i === 0 ? '' : texts[i - 1])).length;
      assert.ok(texts.length > changes, 'every tick sets the label, mostly to what it says');
      assert.deepEqual(await page.$eval('#score', (score) => [score.textContent, score.getAttribute('aria-live')]), [texts.pop(), 'polite']);
      assert.equal(await page.evaluate(() => globalThis.scoreWrites), changes);
    } finally {
      await close();
    }
  });
});
