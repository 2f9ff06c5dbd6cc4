// The page in Firefox ESR, served under the strict policy: it loads with no error, START answers a
// click and Enter, a held Z turns, the end-of-game message holds the game, and the field is sharp
// and in place, also once the device-pixel ratio changes under it.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launchFirefox } = require('./firefox');
const {
  drawnOffset, fieldOnScreen, headOffsetAfter, letFramesPass, probeLines, sharedBrowser, start, startGame,
  startOnField, startVisible, timeout, waitForLine,
} = require('./pages');

const probePage = process.env.TOLMARO_PROBE_PAGE;

const openPage = sharedBrowser(launchFirefox);

test('loads with no error or policy violation, the field sharp and in place, refit when the ratio alone changes', async () => {
  const { page, allProblems, close } = await openPage(probePage, { viewport: { width: 400, height: 320, deviceScaleFactor: 1 } });
  try {
    const before = await fieldOnScreen(page);
    assert.deepEqual(before.problems, []);
    assert.equal(before.across, 1);
    assert.deepEqual(await startOnField(page, 1), [start.x, start.y, start.width, start.height]);
    // At 150 % the same tab holds the field once over, now 196 CSS pixels wide.
    await page.setViewport({ width: 400, height: 320, deviceScaleFactor: 1.5 });
    await page.waitForFunction(() => document.getElementById('field').getBoundingClientRect().width === 196, { timeout });
    const after = await fieldOnScreen(page);
    assert.deepEqual(after.problems, []);
    assert.equal(after.across, 1);
    assert.deepEqual(await allProblems(), []);
  } finally {
    await close();
  }
});

const starts = {
  'a click on START': (page) => page.click('#Command1'),
  Enter: (page) => page.keyboard.press('Enter'),
};
for (const [how, press] of Object.entries(starts)) {
  test(`${how} starts the game`, async () => {
    const { page, allProblems, close } = await openPage(probePage);
    try {
      await startGame(page, press);
      assert.equal(await startVisible(page), false);
      assert.deepEqual(await allProblems(), []);
    } finally {
      await close();
    }
  });
}

test('a held Z turns the head, and the end-of-game message holds the game until OK, which gives the focus back to START', async () => {
  const { page, allProblems, close } = await openPage(probePage);
  try {
    await startGame(page);
    for (let i = 0; i < 9; ++i) await page.keyboard.down('z'); // the 2nd on are repeats
    await page.keyboard.up('z');
    const presses = (await probeLines(page)).filter((line) => line === 'key 90').length;
    assert.equal(presses, 9, 'every key-down, repeats included, reaches the game');
    assert.deepEqual(await drawnOffset(page, (await probeLines(page)).lastIndexOf('key 90')), headOffsetAfter(presses));

    await page.keyboard.press('b'); // the bird drops on the head: the next tick ends the game
    const shown = await waitForLine(page, /^showMessage\(SCORE \d+, GAME OVER\)$/);
    await page.keyboard.press('z');
    await letFramesPass(page, 20);
    assert.deepEqual((await probeLines(page)).slice(shown + 1), [], 'no tick and no key while it is open');
    await page.click('#message button');
    await waitForLine(page, 'message dismissed', shown);
    await letFramesPass(page, 20);
    const after = (await probeLines(page)).slice(shown + 1);
    assert.deepEqual(after.slice(0, 3), ['message dismissed', 'setStartButtonVisible(true)', 'setTickPeriod(0)']);
    assert.ok(!after.includes('tick'), 'the game stays Stopped');
    assert.ok(await startVisible(page));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1', 'START has the focus');
    assert.deepEqual(await allProblems(), []);
  } finally {
    await close();
  }
});
