// The page on a touch screen, in headless Chromium with touch emulation: a finger (or a mouse
// button) held on the field steers as a held Z does, and the line under the field says how to play
// on the device in hand.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launchChromium } = require('./chromium');
const {
  drawnOffset, headOffsetAfter, probeLines, sharedBrowser, startGame, timeout, waitForLine,
} = require('./pages');

const probePage = process.env.TOLMARO_PROBE_PAGE;
const phone = { width: 390, height: 700, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

const openPage = sharedBrowser(launchChromium);

const zPresses = async (page) => (await probeLines(page)).filter((line) => line === 'key 90').length;
const waitForZPresses = (page, count) => page.waitForFunction(
  (count) => globalThis.tolmaroProbe.filter((line) => line.endsWith(' key 90')).length >= count, { timeout, polling: 20 }, count);

// Waits for `count` ticks after the probe's last line: long past any key a held press still had due.
async function waitForTicks(page, count) {
  let from = (await probeLines(page)).length;
  for (let i = 0; i < count; ++i) from = (await waitForLine(page, 'tick', from)) + 1;
}

const hints = [
  { what: 'a keyboard', viewport: { width: 800, height: 600 }, says: 'Hold Z to turn · START or Enter to begin' },
  { what: 'a touch screen', viewport: phone, says: 'Hold the field to turn · tap START to begin' },
  { what: 'a keyboard, in a tab smaller than the field', viewport: { width: 280, height: 250 }, says: 'Hold Z to turn · START or Enter to begin' },
];
for (const { what, viewport, says } of hints) {
  test(`one line under the field says how to play with ${what}`, async () => {
    const { page, close } = await openPage(probePage, { viewport });
    try {
      const hint = await page.evaluate(() => {
        const hint = document.getElementById('hint');
        return {
          text: hint.innerText,
          fits: hint.scrollWidth <= hint.clientWidth && hint.getClientRects().length === 1,
          below: hint.getBoundingClientRect().top >= document.getElementById('field').getBoundingClientRect().bottom,
        };
      });
      assert.deepEqual(hint, { text: says, fits: true, below: true });
    } finally {
      await close();
    }
  });
}

// Where a hold begins, and how it ends: a finger lifted or slid off the field, a mouse button let go.
const holds = {
  'a finger held on the field turns the head, and stops when lifted': {
    viewport: phone,
    begin: (page, x, y) => page.touchscreen.touchStart(x, y),
    end: (page) => page.touchscreen.touchEnd(),
  },
  'a finger held on the field turns the head, and stops when slid off the field': {
    viewport: phone,
    begin: (page, x, y) => page.touchscreen.touchStart(x, y),
    end: async (page, field) => {
      await page.touchscreen.touchMove(field.left + field.width / 2, field.bottom + 10);
      await page.touchscreen.touchEnd();
    },
  },
  'a mouse button held on the field turns the head, and stops when let go': {
    viewport: { width: 800, height: 600 },
    begin: async (page, x, y) => {
      await page.mouse.move(x, y);
      await page.mouse.down();
    },
    end: (page) => page.mouse.up(),
  },
};
for (const [what, { viewport, begin, end }] of Object.entries(holds)) {
  test(what, async () => {
    const { page, allProblems, close } = await openPage(probePage, { viewport });
    try {
      await startGame(page, (page) => (viewport.hasTouch ? page.tap('#Command1') : page.click('#Command1')));
      const field = await page.$eval('#field', (field) => field.getBoundingClientRect().toJSON());
      await begin(page, field.left + 20, field.top + field.height / 2);
      await waitForZPresses(page, 4); // the first at once, then the repeats
      await end(page, field);
      const presses = await zPresses(page);
      await waitForTicks(page, 64);
      assert.equal(await zPresses(page), presses, 'no key-down once the hold is over');
      const lastKey = (await probeLines(page)).lastIndexOf('key 90');
      assert.deepEqual(await drawnOffset(page, lastKey), headOffsetAfter(presses));
      assert.deepEqual(await allProblems(), []);
    } finally {
      await close();
    }
  });
}

test('a swipe across the field keeps steering and never leaves the page', async () => {
  const { page, origin, close } = await openPage(probePage, { viewport: phone });
  try {
    await startGame(page, (page) => page.tap('#Command1'));
    const field = await page.$eval('#field', (field) => field.getBoundingClientRect().toJSON());
    const y = field.top + field.height / 2;
    await page.touchscreen.touchStart(field.left + 5, y);
    // Left to right and back, as a swipe for "back" or "forward" goes; the browser takes none of it.
    for (const x of [0.2, 0.5, 0.8, 0.99, 0.5, 0.01]) {
      await page.touchscreen.touchMove(field.left + x * field.width, y);
      await waitForZPresses(page, (await zPresses(page)) + 1);
    }
    await page.touchscreen.touchEnd();
    assert.equal(page.url(), `${origin}/`);
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
  } finally {
    await close();
  }
});

test('a second finger on the field keeps steering after the first lifts, until it lifts too', async () => {
  const { page, allProblems, close } = await openPage(probePage, { viewport: phone });
  try {
    await startGame(page, (page) => page.tap('#Command1'));
    const field = await page.$eval('#field', (field) => field.getBoundingClientRect().toJSON());
    const y = field.top + field.height / 2;
    const first = await page.touchscreen.touchStart(field.left + 20, y);
    await waitForZPresses(page, 2);
    const second = await page.touchscreen.touchStart(field.right - 20, y);
    await first.end();
    await waitForZPresses(page, (await zPresses(page)) + 4);
    await second.end();
    const presses = await zPresses(page);
    await waitForTicks(page, 64);
    assert.equal(await zPresses(page), presses, 'no key-down once the last finger lifted');
    assert.deepEqual(await drawnOffset(page, (await probeLines(page)).lastIndexOf('key 90')), headOffsetAfter(presses));
    assert.deepEqual(await allProblems(), []);
  } finally {
    await close();
  }
});
