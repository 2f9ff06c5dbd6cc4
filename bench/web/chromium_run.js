// One run of a web contender in a fresh headless Chromium, printing one line of key=value figures
// as the native probe programs do, for the bench's driver:
//   game PAGE PROBE_PAGE   the game's page (PROBE_PAGE: the same page with the tick probe)
//   floor                  a bare page whose timer keeps the game's pace: what this browser allows
//   weight PAGE            what the page transfers, each file gzipped (asserts nothing)
// Options as the probes': --seconds S, --warmup S, --stall-ms M, --exit-after-paint; the rest
// (--stopped, --storm) does not apply to a page and is left alone.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { launchChromium, serveFolder } = require('../../tests/web/chromium');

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

const wait = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));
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
  const server = await serveFolder(exitAfterPaint ? page : probePage);
  try {
    if (exitAfterPaint) {
      await tab.setCacheEnabled(false);
      await tab.goto(`${server.origin}/`);
      await shown(tab);
      return { first_frame_ms: await tab.evaluate(() => performance.getEntriesByName('Form1 shown')[0].startTime) };
    }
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
  return { ...result, gz_kb_total: total / 1024 };
}

async function main() {
  let result;
  if (what === 'weight') {
    result = weight(folders);
  } else {
    const browser = await launchChromium();
    try {
      const tab = await browser.newPage();
      result = what === 'floor' ? await floor(tab) : await game(tab, folders);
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
