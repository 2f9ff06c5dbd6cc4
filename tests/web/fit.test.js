// The field on screen at any zoom and in any tab, in headless Chromium: screenshots compared with
// the canvas's own pixels show whole, square blocks of device pixels per field pixel and the whole
// field in view; START keeps its place on the field.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launchChromium } = require('./chromium');
const { field, fieldOnScreen, sharedBrowser, start, startOnField } = require('./pages');

const shippedPage = process.env.TOLMARO_PAGE;

const openPage = sharedBrowser(launchChromium);

// Zoomed to 67, 90, 110, 125 and 175 %, at 100 % in a tab smaller than the field, and on a phone.
const screens = [
  { width: 800, height: 600, deviceScaleFactor: 0.67, across: 1 },
  { width: 800, height: 600, deviceScaleFactor: 0.9, across: 1 },
  { width: 800, height: 600, deviceScaleFactor: 1.1, across: 2 },
  { width: 800, height: 600, deviceScaleFactor: 1.25, across: 2 },
  { width: 800, height: 600, deviceScaleFactor: 1.75, across: 3 },
  { width: 280, height: 250, deviceScaleFactor: 1, across: 'below 1' },
  { width: 390, height: 844, deviceScaleFactor: 3, across: 3 },
  // Phones narrower than the field: a folding phone's cover screen, and a small one.
  { width: 280, height: 653, deviceScaleFactor: 3, isMobile: true, hasTouch: true, across: 2 },
  { width: 240, height: 320, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, across: 1 },
];
for (const { across: expected, ...viewport } of screens) {
  test(`the whole field, sharp, in a ${viewport.width} x ${viewport.height} tab at device-pixel ratio ${viewport.deviceScaleFactor}`, async () => {
    const { page, allProblems, close } = await openPage(shippedPage, { viewport });
    try {
      const { across, problems } = await fieldOnScreen(page);
      assert.deepEqual(problems, []);
      // Nothing widens the page past the screen: the browser shows it at its own scale.
      assert.deepEqual(await page.evaluate(() => [innerWidth, visualViewport.scale]), [viewport.width, 1]);
      if (expected === 'below 1') {
        assert.ok(across < 1, `${across} device pixels per field pixel`);
        // The largest that fits: the field touches the room's edge on one axis.
        const room = await page.evaluate(() => [innerWidth * devicePixelRatio,
          (innerHeight - document.getElementById('hint').offsetHeight) * devicePixelRatio]);
        assert.ok(Math.abs(field.width * across - room[0]) < 1 || Math.abs(field.height * across - room[1]) < 1, `${room}`);
      } else {
        assert.equal(across, expected, 'the largest whole number that fits');
        assert.deepEqual(await startOnField(page, across), [start.x, start.y, start.width, start.height]);
      }
      assert.deepEqual(await allProblems(), []);
    } finally {
      await close();
    }
  });
}
