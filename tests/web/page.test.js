// The page in headless Chromium, served as a host should serve it: the shipped folder as a player
// meets it, and the same page with a probe (tests/web/probe_main.cpp) whose list of view calls,
// keys and ticks shows what the game does. Every wait is for an event, with a generous timeout.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { launchChromium } = require('./chromium');

const {
  drawnOffset, fieldOnScreen, headOffsetAfter, letFramesPass, probeLines, sharedBrowser, startGame,
  startVisible, timeout, waitForLine,
} = require('./pages');

const shippedPage = process.env.TOLMARO_PAGE;
const probePage = process.env.TOLMARO_PROBE_PAGE;

const open = sharedBrowser(launchChromium);

// The colour of a field pixel, as [r, g, b].
async function fieldPixel(page, x, y) {
  return page.$eval('#field', (field, x, y) => [...field.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)], x, y);
}

describe('the shipped page', () => {
  test('is one static folder that loads with no error, no policy violation and no other origin', async () => {
    assert.deepEqual(fs.readdirSync(shippedPage).sort(), ['icon-192.png', 'icon-32.png', 'icon-512.png', 'index.html',
      'manifest.webmanifest', 'shell.js', 'sw.js', 'tolmaro.css', 'tolmaro.js', 'tolmaro.wasm']);
    const { page, allProblems, close } = await open(shippedPage);
    try {
      assert.equal(await page.title(), 'Tolmaro');
      assert.equal(await page.$eval('h1', (heading) => heading.textContent), 'Tolmaro');
      assert.ok(await startVisible(page), 'START shows');
      assert.equal(await page.$eval('#Command1', (start) => start.textContent), 'START');
      assert.equal(await page.evaluate(() => typeof globalThis.tolmaroProbe), 'undefined', 'no probe in the shipped page');
      // The icons a browser installs the page with are there, at the sizes the manifest says.
      const icons = await page.evaluate(async () => {
        const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
        const links = [...document.querySelectorAll('link[rel~=icon], link[rel=apple-touch-icon]')].map((link) => ({ src: link.href }));
        return Promise.all([...manifest.icons, ...links].map(async (icon) => {
          const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, location.href))).blob());
          return { sizes: icon.sizes || `${bitmap.width}x${bitmap.height}`, drawn: `${bitmap.width}x${bitmap.height}` };
        }));
      });
      assert.deepEqual(icons.map((icon) => icon.drawn), ['192x192', '512x512', '32x32', '192x192']);
      icons.forEach((icon) => assert.equal(icon.drawn, icon.sizes));
      assert.deepEqual(await allProblems(), []);
    } finally {
      await close();
    }
  });

  const failures = {
    "the game's script": { file: 'tolmaro.js', says: /could not be loaded/ },
    'its WebAssembly': { file: 'tolmaro.wasm', says: /stopped/ },
  };
  for (const [what, { file, says }] of Object.entries(failures)) {
    test(`says so on the page when ${what} cannot be loaded`, async () => {
      const { page, problems, close } = await open(shippedPage, {
        untilShown: false,
        beforeLoad: async (page) => {
          await page.setRequestInterception(true);
          page.on('request', (request) =>
            request.url().endsWith(file) ? request.respond({ status: 404, body: 'gone' }) : request.continue());
        },
      });
      try {
        await page.waitForSelector('#failure:not([hidden])', { timeout });
        assert.match(await page.$eval('#failure', (failure) => failure.textContent), says);
        assert.ok(problems.length > 0, 'the browser saw the failure too');
      } finally {
        await close();
      }
    });
  }
});

describe('the page with a probe', () => {
  test('draws the field, the caterpillar and the cards, and no bird nor label at start', async () => {
    const { page, close } = await open(probePage);
    try {
      // Where the cards lie, as boxes in field pixels; a pixel under a card shows the card.
      const cards = (await probeLines(page)).filter((line) => line.startsWith('moveSprite(card('))
        .map((line) => line.match(/(\d+), (\d+)\)$/).slice(1).map(Number))
        .map(([x, y]) => ({ x: Math.floor((x * 294) / 4500), y: Math.floor((y * 275) / 4500) }));
      const underCard = (x, y) => cards.some((card) => x >= card.x && x < card.x + 33 && y >= card.y && y < card.y + 31);
      // The tail at (1000, 1000) units is the box at (65, 61) px; the head below it at (65, 85).
      const cases = [
        { x: 2, y: 2, colour: [128, 255, 128], what: 'the field under the empty label' },
        { x: 65, y: 61, colour: [0, 0, 0], what: "the tail's border" },
        { x: 75, y: 70, colour: [0, 128, 0], what: "the tail's fill" },
        { x: 65 + 1 + 5, y: 85 + 1 + 10, colour: [0, 0, 0], what: "the head's left eye" },
        { x: 65 + 1 + 6, y: 85 + 1 + 9, colour: [192, 192, 192], what: "the left eye's highlight" },
        { x: 65 + 1 + 5, y: 85 + 1 + 2, colour: [0, 128, 0], what: "the head's skin" },
        { x: 65 + 25, y: 85 + 10, colour: [0, 0, 0], what: "the head's right border" },
      ];
      for (const { x, y, colour, what } of cases) {
        if (!underCard(x, y)) assert.deepEqual(await fieldPixel(page, x, y), colour, what);
      }
      for (const [i, card] of cards.entries()) {
        // White tile; the digit in it is black: both colours show in the card's box.
        const colours = await page.$eval('#field', (field, card) => {
          const data = field.getContext('2d').getImageData(card.x, card.y, 33, 31).data;
          const seen = new Set();
          for (let p = 0; p < data.length; p += 4) seen.add(`${data[p]},${data[p + 1]},${data[p + 2]}`);
          return [...seen];
        }, card);
        // Later cards and the caterpillar lie over it.
        const over = [...cards.slice(i + 1).map((c) => ({ ...c, w: 33, h: 31 })), { x: 65, y: 61, w: 26, h: 24 }, { x: 65, y: 85, w: 26, h: 24 }];
        const covered = over.some((o) => o.x < card.x + 33 && card.x < o.x + o.w && o.y < card.y + 31 && card.y < o.y + o.h);
        if (!covered) {
          assert.ok(colours.includes('255,255,255') && colours.includes('0,0,0'), `card ${i + 1}: ${colours}`);
        }
      }
      const magenta = await page.$eval('#field', (field) => {
        const data = field.getContext('2d').getImageData(0, 0, field.width, field.height).data;
        for (let i = 0; i < data.length; i += 4) {
          if (data[i] === 255 && data[i + 1] === 0 && data[i + 2] === 255) return true;
        }
        return false;
      });
      assert.equal(magenta, false, 'the bird is hidden');
    } finally {
      await close();
    }
  });

  const starts = {
    'a click on START': (page) => page.click('#Command1'),
    Enter: (page) => page.keyboard.press('Enter'),
    'keypad Enter': (page) => page.keyboard.press('NumpadEnter'),
  };
  for (const [how, start] of Object.entries(starts)) {
    test(`${how} starts the game`, async () => {
      const { page, problems, close } = await open(probePage);
      try {
        await start(page);
        const started = await waitForLine(page, 'setTickPeriod(1)');
        await waitForLine(page, /^setScoreText\(SCORE \d+\)$/, started);
        const lines = await probeLines(page);
        assert.equal(lines[started + 1], 'setStartButtonVisible(false)');
        assert.equal(lines.filter((line) => line === 'key 13').length, how === 'a click on START' ? 0 : 1,
          'Enter reaches Form_KeyDown once');
        assert.equal(await startVisible(page), false);
        assert.deepEqual(problems, []);
      } finally {
        await close();
      }
    });
  }

  test('every Z key-down, repeats included, turns the caterpillar', async () => {
    const { page, close } = await open(probePage);
    try {
      await startGame(page);
      const presses = 9;
      for (let i = 0; i < presses; ++i) await page.keyboard.down('z');  // the 2nd on are repeats
      await page.keyboard.up('z');
      const lastKey = (await probeLines(page)).lastIndexOf('key 90');
      assert.equal((await probeLines(page)).filter((line) => line === 'key 90').length, presses);
      // The first tick after the presses draws the head where they put it around the tail.
      assert.deepEqual(await drawnOffset(page, lastKey), headOffsetAfter(presses));
    } finally {
      await close();
    }
  });

  test('Space, Enter and the arrows do nothing to START or the page while it is hidden', async () => {
    const { page, close } = await open(probePage);
    try {
      await startGame(page);
      await page.evaluate(() => {
        globalThis.prevented = [];
        window.addEventListener('keydown', (event) => globalThis.prevented.push(event.defaultPrevented));
      });
      const from = (await probeLines(page)).length;
      for (const key of ['Space', 'Enter', 'NumpadEnter', 'ArrowDown', 'PageDown']) await page.keyboard.press(key);
      const field = await page.$eval('#field', (field) => field.getBoundingClientRect().toJSON());
      const scale = field.width / 294;
      await page.mouse.click(field.left + (232 + 28) * scale, field.top + (232 + 16) * scale);  // where START was
      await letFramesPass(page, 10);
      const lines = (await probeLines(page)).slice(from);
      // The click lands on the field, which a press steers as Z does.
      assert.deepEqual(lines.filter((line) => line.startsWith('key ')), ['key 32', 'key 13', 'key 13', 'key 40', 'key 34', 'key 90']);
      assert.deepEqual(lines.filter((line) => /^set(TickPeriod|StartButtonVisible)/.test(line)), []);
      assert.deepEqual(await page.evaluate(() => globalThis.prevented), [true, true, true, true, true], 'no key scrolls');
      assert.equal(await startVisible(page), false);
    } finally {
      await close();
    }
  });

  const dismissals = {
    OK: (page) => page.click('#message button'),
    Enter: (page) => page.keyboard.press('Enter'),
    Escape: (page) => page.keyboard.press('Escape'),
  };
  for (const [how, dismiss] of Object.entries(dismissals)) {
    test(`a game over waits in one dialog until ${how}, and START is back`, async () => {
      const { page, problems, close } = await open(probePage);
      try {
        await startGame(page);
        await page.keyboard.press('b');  // the bird drops on the head: the next tick ends the game
        // Cards may have lain on the caterpillar's path: whatever the score, it is the message's text.
        const shown = await waitForLine(page, /^showMessage\(SCORE \d+, GAME OVER\)$/);
        const score = (await probeLines(page))[shown].match(/SCORE \d+/)[0];
        const dialog = await page.evaluate(() => [...document.querySelectorAll('dialog[open]')].map((open) => ({
          title: open.querySelector('h2').textContent,
          text: open.querySelector('p').textContent,
          modal: open.matches(':modal'),
        })));
        assert.deepEqual(dialog, [{ title: 'GAME OVER', text: score, modal: true }]);
        // A screen reader names it by its title and reads the score as what it says.
        const { role, name, description } = await page.accessibility.snapshot({ root: await page.$('dialog[open]') });
        assert.deepEqual({ role, name, description }, { role: 'dialog', name: 'GAME OVER', description: score });

        // While it is open no tick runs and no key reaches the game.
        await page.keyboard.press('z');
        await letFramesPass(page, 20);
        assert.deepEqual((await probeLines(page)).slice(shown + 1), []);

        await dismiss(page);
        await waitForLine(page, 'message dismissed', shown);
        await letFramesPass(page, 20);
        const after = (await probeLines(page)).slice(shown + 1);
        assert.deepEqual(after.slice(0, 3), ['message dismissed', 'setStartButtonVisible(true)', 'setTickPeriod(0)']);
        assert.ok(!after.includes('tick') && !after.includes('setTickPeriod(1)'), 'the game stays Stopped');
        assert.equal(await page.evaluate(() => document.querySelectorAll('dialog[open]').length), 0);
        assert.ok(await startVisible(page));
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1', 'START has the focus');
        await startGame(page, (page) => page.keyboard.press('Space'));  // and START plays again, from the keyboard
        assert.deepEqual(problems, []);
      } finally {
        await close();
      }
    });
  }
});
