// The page under the keyboard layouts players have, with the key-downs each engine really sends
// for a key by its place (read off Chromium, Firefox ESR and WebKitGTK on X11, the key pressed by
// its keycode under setxkbmap): Z is the key labelled Z where the layout has Latin letters
// (QWERTZ, AZERTY), and the key in Z's place where it has none, as on Windows. Firefox and WebKit
// give such a letter no keyCode, Chromium the Windows one. Each key-down is sent as trusted input
// through Chromium's own input pipeline, with the engine's key, code and keyCode.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const { launchChromium } = require('./chromium');
const { probeLines, sharedBrowser, waitForLine } = require('./pages');

const probePage = process.env.TOLMARO_PROBE_PAGE;
const open = sharedBrowser(launchChromium);

// [engine, layout, key, code, keyCode, the code the game must get]
const latin = (engine) => [
  [engine, 'us', 'z', 'KeyZ', 90, 90],
  [engine, 'us', 'y', 'KeyY', 89, 89],
  [engine, 'de', 'z', 'KeyY', 90, 90],
  [engine, 'de', 'y', 'KeyZ', 89, 89],
  [engine, 'fr', 'z', 'KeyW', 90, 90],
  [engine, 'fr', 'w', 'KeyZ', 87, 87],
];
const keyDowns = [
  ...latin('Chromium'),
  ['Chromium', 'ru', 'я', 'KeyZ', 90, 90],
  ['Chromium', 'ru', 'н', 'KeyY', 89, 89],
  ['Chromium', 'gr', 'ζ', 'KeyZ', 90, 90],
  ['Chromium', 'il', 'ז', 'KeyZ', 90, 90],
  ...latin('Firefox'),
  ['Firefox', 'ru', 'я', 'KeyZ', 0, 90],
  ['Firefox', 'ru', 'Я', 'KeyZ', 0, 90], // with Shift
  ['Firefox', 'ru', 'н', 'KeyY', 0, 89],
  ['Firefox', 'ua', 'я', 'KeyZ', 0, 90],
  ['Firefox', 'gr', 'ζ', 'KeyZ', 0, 90],
  ['Firefox', 'gr', 'υ', 'KeyY', 0, 89],
  ['Firefox', 'il', 'ז', 'KeyZ', 90, 90],
  ...latin('WebKit'),
  ['WebKit', 'ru', 'я', 'KeyZ', 0, 90],
  ['WebKit', 'ru', 'н', 'KeyY', 0, 89],
  ['WebKit', 'ua', 'я', 'KeyZ', 0, 90],
  ['WebKit', 'gr', 'ζ', 'KeyZ', 0, 90],
  ['WebKit', 'il', 'ז', 'KeyZ', 0, 90],
  ['WebKit', 'il', 'ט', 'KeyY', 0, 89],
];

describe('Z under each keyboard layout', () => {
  test('each engine\'s key-down reaches the game as Windows names the key', async () => {
    const { page, close } = await open(probePage);
    try {
      await page.evaluate(() => {
        globalThis.seen = [];
        window.addEventListener('keydown', (event) => globalThis.seen.push([event.key, event.code, event.keyCode]), true);
      });
      const input = await page.createCDPSession();
      const wrong = [];
      for (const [engine, layout, key, code, keyCode, expected] of keyDowns) {
        const from = (await probeLines(page)).length;
        const shift = key !== key.toLowerCase();
        await input.send('Input.dispatchKeyEvent',
          { type: 'rawKeyDown', key, code, windowsVirtualKeyCode: keyCode, modifiers: shift ? 8 : 0 });
        await input.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode });
        const at = await waitForLine(page, /^key \d+$/, from);
        const got = Number((await probeLines(page))[at].slice('key '.length));
        const sent = (await page.evaluate(() => globalThis.seen)).at(-1);
        assert.deepEqual(sent, [key, code, keyCode], 'the page saw the key-down as the engine sends it');
        if (got !== expected) wrong.push(`${engine} ${layout}: ${key} (${code}, keyCode ${keyCode}) reached the game as ${got}, not ${expected}`);
      }
      assert.deepEqual(wrong, []);
    } finally {
      await close();
    }
  });
});
