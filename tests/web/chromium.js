// Debian's Chromium, headless, and the page's own server on the loopback address: what the page
// tests and the page's bench share.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { servePage } = require('../../scripts/lib/serve_page');

// A fresh headless Chromium with a profile of its own that is removed when it closes, kept off
// the network but for the pages it is sent to.
async function launchChromium({ timeout } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tolmaro-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    timeout, // how long the browser may take to start
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

module.exports = { launchChromium, networkConditions: puppeteer.PredefinedNetworkConditions, serveFolder: servePage };
