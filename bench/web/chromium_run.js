// One run of a web contender in a fresh headless Chromium, printing one line of key=value figures
// as the native probe programs do, for the bench's driver:
//   game PAGE PROBE_PAGE   the game's page (PROBE_PAGE: the same page with the tick probe)
//   floor                  a bare page whose timer keeps the game's pace: what this browser allows;
//                          with --exit-after-paint, a bare page that draws three boxes, served
//   weight PAGE            what the page transfers, each file gzipped (asserts nothing)
//   served PAGE            what the server sends for a first visit, the offline copy included
// Options as the probes': --seconds S, --warmup S, --stall-ms M, --exit-after-paint; the rest
// (--stopped, --storm) does not apply to a page and is left alone. --slow-phone loads the page as
// on a slow phone: the processor four times slower, slow 4G, 390 × 844 at 3 device pixels.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { launchChromium, networkConditions, serveFolder } = require('../../tests/web/chromium');

const [what, ...rest] = process.argv.slice(2);
const firstOption = rest.findIndex((word) => word.startsWith('--'));
const folders = rest.slice(0, firstOption < 0 ? rest.length : firstOption).map((folder) => path.resolve(folder));
const option = (name, fallback) => {
  const at = rest.indexOf(`--${name}`);
  return at >= 0 ? Number(rest[at + 1]) : fallback;
};
const seconds = option('seconds', 30);
const warmup = option('warmup', 2);
const stallMs = option('stall-ms', 0);
const exitAfterPaint = rest.includes('--exit-after-paint');
const slowPhone = rest.includes('--slow-phone');
const kPeriodMs = 15.625; // the game's tick at START's 1 ms request

// The same figures as the native probes' (intervals sorted, the q-th at floor(q × n), NaN with none;
// the ten intervals after a stall kept out of them; the ticks within one period of its end counted,
// beyond the one that fell due during it).
function figures(times, stallEnd) {
  const intervals = [];
  let catchUp = 0;
  let afterStall = 0;
  for (let i = 1; i < times.length; ++i) {
    const sinceStall = stallEnd !== undefined && times[i] >= stallEnd;
    catchUp += sinceStall && times[i] < stallEnd + kPeriodMs ? 1 : 0;
    if (sinceStall && afterStall < 10) {
      ++afterStall;
    } else {
      intervals.push(times[i] - times[i - 1]);
    }
  }
  intervals.sort((a, b) => a - b);
  const at = (q) => (intervals.length ? intervals[Math.min(intervals.length - 1, Math.floor(q * intervals.length))] : NaN);
  return {
    ticks: times.length,
    tick_rate: (1000 * (times.length - 1)) / (times[times.length - 1] - times[0]),
    interval_median_ms: at(0.5),
    interval_p99_ms: at(0.99),
    interval_max_ms: at(1),
    catch_up_ticks: Math.max(0, catchUp - 1),
    wall_s: seconds,
  };
}

// The floor: a timer at the game's pace (1/64 s deadlines on a steady clock, whole milliseconds,
// no burst after a stall) painting three small boxes per ring.
const floorPage = `<!doctype html><canvas id=c width=294 height=275></canvas><script>
  const c = document.getElementById('c').getContext('2d');
  const interval = ${kPeriodMs}; let deadline = performance.now() + interval; globalThis.rings = [];
  let x = 0;
  function ring() {
    const now = performance.now(); rings.push(now); x = (x + 1) % 260;
    c.fillStyle = '#80ff80'; c.fillRect(0, 0, 294, 275);
    c.fillStyle = '#008000'; c.fillRect(x, 10, 26, 24); c.fillRect(x, 40, 26, 24); c.fillRect(x, 70, 32, 32);
    deadline += interval; if (deadline <= now) deadline = now + interval;
    setTimeout(ring, Math.ceil(deadline - now));
  }
  setTimeout(ring, Math.ceil(interval));
</script>`;

// The least a page can do to show a first frame: its page and one script, which draws three boxes
// and marks the frame as the game marks its own.
const barePage = {
  'index.html': '<!doctype html><html lang="en"><meta charset="utf-8"><meta name="viewport" '
    + 'content="width=device-width, initial-scale=1"><title>Boxes</title><canvas id="c" width="294" height="275"></canvas>'
    + '<script src="boxes.js"></script></html>',
  'boxes.js': `const c = document.getElementById('c').getContext('2d');
    c.fillStyle = '#80ff80'; c.fillRect(0, 0, 294, 275);
    c.fillStyle = '#008000'; c.fillRect(10, 10, 26, 24); c.fillRect(10, 40, 26, 24); c.fillRect(10, 70, 32, 32);
    requestAnimationFrame(() => performance.mark('Form1 shown'));`,
};

const wait = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// A fresh tab, as on a slow phone if asked.
async function newTab(browser) {
  const tab = await browser.newPage();
  if (slowPhone) {
    await tab.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      userAgent: await browser.userAgent() });
    await tab.emulateCPUThrottling(4);
    await tab.emulateNetworkConditions(networkConditions['Slow 4G']);
  }
  return tab;
}

// Navigation to the first frame of the page in `folder`, loaded afresh.
async function firstFrame(tab, folder) {
  const server = await serveFolder(folder);
  try {
    await tab.setCacheEnabled(false);
    await tab.goto(`${server.origin}/`);
    await shown(tab);
    return { first_frame_ms: await tab.evaluate(() => performance.getEntriesByName('Form1 shown')[0].startTime) };
  } finally {
    await server.close();
  }
}
const shown = (tab) => tab.waitForFunction(() => performance.getEntriesByName('Form1 shown').length > 0, { timeout: 60000 });

// Lets the page warm up, then keeps the times it records over the measured seconds; a stall holds
// the page's own thread one second in.
async function measure(tab, timesExpression) {
  await wait(warmup * 1000);
  const from = (await tab.evaluate(timesExpression)).length;
  let stallEnd;
  if (stallMs > 0) {
    await wait(1000);
    stallEnd = await tab.evaluate((ms) => {
      const until = performance.now() + ms;
      while (performance.now() < until) { /* held up, as by a long handler */ }
      return performance.now();
    }, stallMs);
  }
  await wait(seconds * 1000 - (stallMs > 0 ? 1000 + stallMs : 0));
  return figures((await tab.evaluate(timesExpression)).slice(from), stallEnd);
}

async function game(tab, [page, probePage]) {
  if (exitAfterPaint) return firstFrame(tab, page);
  const server = await serveFolder(probePage);
  try {
    await tab.goto(`${server.origin}/`);
    await shown(tab);
    await tab.click('#Command1');
    const ticks = `globalThis.tolmaroProbe.filter((line) => line.endsWith(' tick')).map((line) => Number(line.split(' ')[0]))`;
    const result = await measure(tab, ticks);
    const lines = await tab.evaluate(() => globalThis.tolmaroProbe);
    return { ...result, games_over: lines.filter((line) => line.includes('showMessage(')).length };
  } finally {
    await server.close();
  }
}

async function floor(tab) {
  if (exitAfterPaint) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tolmaro-boxes-'));
    try {
      for (const [name, text] of Object.entries(barePage)) fs.writeFileSync(path.join(folder, name), text);
      return await firstFrame(tab, folder);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
  await tab.setContent(floorPage);
  return measure(tab, 'globalThis.rings');
}

function weight([page]) {
  const result = {};
  let total = 0;
  for (const name of fs.readdirSync(page).sort()) {
    const bytes = fs.readFileSync(path.join(page, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    result[`gz_kb:${name}`] = packed / 1024;
    result[`raw_kb:${name}`] = bytes.length / 1024;
    total += packed;
  }
  return { ...result, gz_kb_total: total / 1024, files: fs.readdirSync(page).length };
}

// Every byte the server sends from the first request until the browser has kept the page for
// offline play: the page's own requests and the service worker's, bodies as sent (packed).
async function served(browser, [page]) {
  const sent = [];
  const server = await serveFolder(page, { onSent: (file, bytes) => sent.push({ file, bytes }) });
  try {
    const tab = await browser.newPage();
    await tab.goto(`${server.origin}/`);
    await shown(tab);
    await tab.evaluate(() => navigator.serviceWorker.ready);
    const result = { served_kb: sent.reduce((sum, { bytes }) => sum + bytes, 0) / 1024, files_sent: sent.length };
    for (const { file, bytes } of sent) result[`served_kb:${file.slice(1)}`] = (result[`served_kb:${file.slice(1)}`] || 0) + bytes / 1024;
    return result;
  } finally {
    await server.close();
  }
}

async function main() {
  let result;
  if (what === 'weight') {
    result = weight(folders);
  } else {
    const browser = await launchChromium();
    try {
      const tab = await newTab(browser);
      result = what === 'served' ? await served(browser, folders)
        : what === 'floor' ? await floor(tab) : await game(tab, folders);
    } finally {
      await browser.close();
    }
  }
  console.log(Object.entries(result).map(([key, value]) => `${key}=${value}`).join(' '));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
