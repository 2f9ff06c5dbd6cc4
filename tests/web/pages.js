// What the page tests share: opening a page folder on the page's own server in a browser, reading
// the probe's list, and checking the field on the screen. Every wait is for an event, with a
// generous timeout. Works with Chromium and Firefox alike.
'use strict';

const { after, before } = require('node:test');
const { servePage } = require('../../scripts/lib/serve_page');

const timeout = 60000;
const field = { width: 294, height: 275 };
const start = { x: 232, y: 232, width: 57, height: 33 };

// Opens a folder's index.html; `problems` collects console errors, page errors, content security
// policy violations and every request that leaves the page's own origin.
async function open(browser, folder, { viewport, untilShown = true, beforeLoad, server, path = '/' } = {}) {
  const ownServer = server ? null : await servePage(folder);
  const origin = (server || ownServer).origin;
  const page = await browser.newPage();
  page.setDefaultTimeout(timeout); // loading the page, clicks and every wait: puppeteer's own 30 s is tight on a busy machine
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (!['data:', 'blob:'].includes(url.protocol) && url.origin !== origin) problems.push(`request to ${request.url()}`);
  });
  await page.evaluateOnNewDocument(() => {
    globalThis.violations = [];
    document.addEventListener('securitypolicyviolation', (event) =>
      globalThis.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  await page.bringToFront(); // a tab in the background gets no animation frames
  if (viewport) await page.setViewport(viewport);
  if (beforeLoad) await beforeLoad(page);
  await page.goto(origin + path, { waitUntil: 'load' });
  if (untilShown) await waitUntilShown(page);
  return {
    page,
    origin,
    problems,
    // Console errors, page errors, requests elsewhere and policy violations so far.
    allProblems: async () => [...problems, ...(await page.evaluate(() => globalThis.violations || []))],
    close: async () => {
      await page.close();
      await ownServer?.close();
    },
  };
}

async function waitUntilShown(page) {
  await page.waitForFunction(() => performance.getEntriesByName('Form1 shown').length > 0, { timeout });
}

// The probe's lines so far, without their time stamps.
async function probeLines(page) {
  const lines = await page.evaluate(() => globalThis.tolmaroProbe || []);
  return lines.map((line) => line.slice(line.indexOf(' ') + 1));
}

// Waits until a probe line from `from` on reads `wanted` (a string, or a RegExp it must match);
// returns its index.
async function waitForLine(page, wanted, from = 0) {
  const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const pattern = wanted instanceof RegExp ? wanted : new RegExp(`^${escaped(wanted)}$`);
  await page.waitForFunction(
    (source, from) => (globalThis.tolmaroProbe || []).some((line, i) => i >= from && new RegExp(source).test(line.slice(line.indexOf(' ') + 1))),
    { timeout, polling: 50 },
    pattern.source,
    from,
  );
  return (await probeLines(page)).findIndex((line, i) => i >= from && pattern.test(line));
}

// Lets the page run for `count` of the browser's frames: long enough for several ticks to be due.
async function letFramesPass(page, count) {
  await page.evaluate(
    (count) => new Promise((done) => {
      const frame = (left) => (left === 0 ? done() : requestAnimationFrame(() => frame(left - 1)));
      frame(count);
    }),
    count,
  );
}

async function startVisible(page) {
  return page.$eval('#Command1', (start) => !start.hidden && start.getBoundingClientRect().width > 0);
}

async function startGame(page, how = (page) => page.click('#Command1')) {
  const from = (await probeLines(page)).length;
  await how(page);
  // A new game may begin with card 1 already taken, if it lay under the head.
  await waitForLine(page, /^setScoreText\(SCORE \d+\)$/, from);
}

// The offsets (head minus tail, in units) that `presses` Z key-downs from a fresh game give.
function headOffsetAfter(presses) {
  let heading = 0;
  for (let i = 0; i < presses; ++i) heading += 0.05;
  return [Math.floor(Math.sin(heading) * 400), Math.floor(Math.cos(heading) * 400)];
}

// Where the first tick from line `from` on drew `sprite`, in units.
function drawnAt(lines, from, sprite) {
  return lines.slice(from).find((line) => line.startsWith(`moveSprite(${sprite},`)).match(/(-?\d+), (-?\d+)\)$/).slice(1).map(Number);
}

// The tail-to-head offset the first tick after line `from` drew.
async function drawnOffset(page, from) {
  const at = await waitForLine(page, 'tick', from);
  const lines = await probeLines(page);
  const [headX, headY] = drawnAt(lines, at, 'veka');
  const [tailX, tailY] = drawnAt(lines, at, 'veks');
  return [headX - tailX, headY - tailY];
}

// The field as the screen shows it, checked against the canvas's own pixels: a screenshot of the
// viewport, decoded and compared in the page. Returns the device pixels per field pixel and what
// is wrong, an empty list if nothing is. At one or more device pixels per field pixel each field
// pixel must be one square block of exactly its colour; below one, every screen pixel of the field
// must be a colour of the canvas (nothing blended). START, which lies over the field, is left out.
async function fieldOnScreen(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (png, field, start) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const shot = context.getImageData(0, 0, image.width, image.height).data;
    const drawn = document.getElementById('field');
    const own = drawn.getContext('2d').getImageData(0, 0, field.width, field.height).data;
    const box = drawn.getBoundingClientRect();
    const ratio = devicePixelRatio;

    const problems = [];
    const rawAcross = (box.width * ratio) / field.width;
    const across = Math.abs(rawAcross - Math.round(rawAcross)) < 1e-3 ? Math.round(rawAcross) : rawAcross;
    const left = Math.round(box.left * ratio);
    const top = Math.round(box.top * ratio);
    const right = left + Math.round(field.width * across);
    const bottom = top + Math.round(field.height * across);
    if (left < 0 || top < 0 || right > image.width || bottom > image.height) {
      problems.push(`the field (${left}, ${top})-(${right}, ${bottom}) is not wholly on the ${image.width} x ${image.height} screen`);
      return { across, problems };
    }
    if (across >= 1 && !Number.isInteger(across)) problems.push(`${across} device pixels per field pixel`);
    const colour = (data, index) => `${data[index]},${data[index + 1]},${data[index + 2]}`;
    const palette = new Set();
    for (let i = 0; i < own.length; i += 4) palette.add(colour(own, i));
    for (let y = top; y < bottom && problems.length < 5; ++y) {
      for (let x = left; x < right && problems.length < 5; ++x) {
        const fx = Math.min(field.width - 1, Math.floor((x - left) / across));
        const fy = Math.min(field.height - 1, Math.floor((y - top) / across));
        if (fx >= start.x - 1 && fy >= start.y - 1 && fx <= start.x + start.width && fy <= start.y + start.height) continue;
        const onScreen = colour(shot, (y * image.width + x) * 4);
        const wanted = colour(own, (fy * field.width + fx) * 4);
        if (Number.isInteger(across) ? onScreen !== wanted : !palette.has(onScreen)) {
          problems.push(`screen pixel (${x}, ${y}) is ${onScreen}, field pixel (${fx}, ${fy}) ${wanted}`);
        }
      }
    }
    return { across, problems };
  }, png, field, start);
}

// Where START lies on the field, in field pixels, at the field's scale.
async function startOnField(page, across) {
  return page.evaluate((across) => {
    const ratio = devicePixelRatio;
    const box = document.getElementById('field').getBoundingClientRect();
    const button = document.getElementById('Command1').getBoundingClientRect();
    return [button.left - box.left, button.top - box.top, button.width, button.height]
      .map((length) => Math.round(((length * ratio) / across) * 100) / 100);
  }, across);
}

// One browser for a test file, launched before its first test and closed after its last; returns
// `open` for that browser.
function sharedBrowser(launch) {
  let browser;
  before(async () => {
    browser = await launch({ timeout });
  });
  after(async () => {
    await browser?.close();
  });
  return (folder, options) => open(browser, folder, options);
}

module.exports = {
  drawnOffset, field, fieldOnScreen, headOffsetAfter, letFramesPass, open, probeLines, sharedBrowser, start, startGame,
  startOnField, startVisible, timeout, waitForLine, waitUntilShown,
};
