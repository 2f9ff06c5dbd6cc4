// The page in WebKit (WebKitGTK's MiniBrowser over WebDriver, on a virtual X display), served under
// the strict policy: START answers a click and Enter, a held Z turns, and the end-of-game message
// holds the game until OK, Enter or Escape, then gives the focus back to START.
'use strict';

const { after, before, test } = require('node:test');
const assert = require('node:assert/strict');
const { launchWebKit } = require('./webkit');
const { servePage } = require('../../scripts/lib/serve_page');
const {
  drawnOffset, headOffsetAfter, letFramesPass, probeLines, startGame, startVisible, waitForLine, waitUntilShown,
} = require('./pages');

const probePage = process.env.TOLMARO_PROBE_PAGE;

let page;
let server;
before(async () => {
  server = await servePage(probePage);
  page = await launchWebKit();
});
after(async () => {
  await page?.close();
  await server?.close();
});

// The page afresh, until the field is shown; anything the page says went wrong fails the test.
async function load() {
  await page.goto(`${server.origin}/`);
  await waitUntilShown(page);
  assert.equal(await page.$eval('#failure', (failure) => (failure.hidden ? null : failure.textContent)), null);
}

const starts = {
  'a click on START': (page) => page.click('#Command1'),
  Enter: (page) => page.keyboard.press('Enter'),
};
for (const [how, press] of Object.entries(starts)) {
  test(`${how} starts the game`, async () => {
    await load();
    await startGame(page, press);
    assert.equal(await startVisible(page), false);
  });
}

// WebKit's driver sends no repeat for a key held down: nine presses instead.
test('every Z key-down turns the head', async () => {
  await load();
  await startGame(page);
  for (let i = 0; i < 9; ++i) await page.keyboard.press('z');
  const lines = await probeLines(page);
  const presses = lines.filter((line) => line === 'key 90').length;
  assert.equal(presses, 9);
  assert.deepEqual(await drawnOffset(page, lines.lastIndexOf('key 90')), headOffsetAfter(presses));
});

const dismissals = {
  OK: (page) => page.click('#message button'),
  Enter: (page) => page.keyboard.press('Enter'),
  Escape: (page) => page.keyboard.press('Escape'),
};
for (const [how, dismiss] of Object.entries(dismissals)) {
  test(`a game over waits in the message until ${how}, which gives the focus back to START`, async () => {
    await load();
    await startGame(page);
    await page.keyboard.press('b'); // the bird drops on the head: the next tick ends the game
    const shown = await waitForLine(page, /^showMessage\(SCORE \d+, GAME OVER\)$/);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
    await page.keyboard.press('z');
    await letFramesPass(page, 20);
    assert.deepEqual((await probeLines(page)).slice(shown + 1), [], 'no tick and no key while it is open');
    await dismiss(page);
    await waitForLine(page, 'setStartButtonVisible(true)', shown);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1');
    await startGame(page, (page) => page.keyboard.press('Space'));
  });
}
