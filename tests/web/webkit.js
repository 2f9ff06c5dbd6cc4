// WebKitGTK's MiniBrowser driven by its WebDriver (WebKitWebDriver, on the X display in DISPLAY):
// the page tests' third engine. WebDriver's classic protocol is JSON over HTTP; the few commands
// the tests need are spoken here with Node's own fetch, behind the same few calls a Puppeteer page
// offers, so that the helpers in pages.js serve this engine too.
'use strict';

const { spawn } = require('node:child_process');
const net = require('node:net');
const { timeout } = require('./pages');

const miniBrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

async function freePort() {
  const server = net.createServer();
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  const { port } = server.address();
  await new Promise((closed) => server.close(closed));
  return port;
}

// WebDriver's codes for the keys the tests press.
const keys = { Enter: '\uE007', Escape: '\uE00C', Space: ' ' };

// Starts the driver and a session in a fresh MiniBrowser; resolves to a page-like object.
async function launchWebKit() {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  let session = '';
  const call = async (method, path, body) => {
    const response = await fetch(`${base}${session && `/session/${session}`}${path}`, {
      method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
      signal: AbortSignal.timeout(timeout),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  };
  for (const until = Date.now() + timeout; ;) {
    try {
      await fetch(`${base}/status`);
      break;
    } catch (error) {
      if (Date.now() > until) throw error;
      await new Promise((again) => setTimeout(again, 100));
    }
  }
  ({ sessionId: session } = await call('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } },
  }));

  // A function and its arguments, run in the page; a promise it returns is waited for.
  const evaluate = (fn, ...args) =>
    call('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args });
  // An element as WebDriver hands it over: an object whose one value is its id.
  const element = (selector) => call('POST', '/element', { using: 'css selector', value: selector });
  const keyActions = (actions) => call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  return {
    goto: (url) => call('POST', '/url', { url }),
    evaluate,
    waitForFunction: async (fn, { timeout: limit = timeout, polling = 50 } = {}, ...args) => {
      for (const until = Date.now() + limit; !(await evaluate(fn, ...args));) {
        if (Date.now() > until) throw new Error(`waited ${limit} ms for ${fn}`);
        await new Promise((again) => setTimeout(again, polling));
      }
    },
    $eval: async (selector, fn, ...args) => evaluate(fn, await element(selector), ...args),
    click: async (selector) => call('POST', `/element/${Object.values(await element(selector))[0]}/click`, {}),
    keyboard: {
      press: (key) => keyActions([{ type: 'keyDown', value: keys[key] || key }, { type: 'keyUp', value: keys[key] || key }]),
    },
    close: async () => {
      try {
        await call('DELETE', '');
      } finally {
        driver.kill();
      }
    },
  };
}

module.exports = { launchWebKit };
