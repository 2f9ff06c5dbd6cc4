// Debian's Firefox ESR, headless, driven over WebDriver BiDi: the page tests' second browser.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

// A fresh headless Firefox with a profile of its own that is removed when it closes.
async function launchFirefox({ timeout } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tolmaro-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    timeout, // how long the browser may take to start
    userDataDir: profile,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

module.exports = { launchFirefox };
