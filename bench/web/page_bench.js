// The web page's figures in headless Chromium: what it transfers, gzipped; navigation to its first
// frame; and the tick it keeps, beside a bare page that paces a timer the same way (the floor: what
// this browser on this machine allows). Prints a Markdown table; asserts nothing.
// Usage: node page_bench.js PAGE PROBE_PAGE [--seconds N] [--loads N]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { launchChromium, serveFolder } = require('../../tests/web/chromium');

const [shippedPage, probePage] = process.argv.slice(2, 4).map((folder) => path.resolve(folder));
const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const seconds = option('seconds', 20);
const loads = option('loads', 9);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.ceil((p / 100) * values.length) - 1)];

// The floor: a page whose timer rings at the game's pace (1/64 s deadlines on a steady clock,
// whole milliseconds, no burst after a stall) and paints three small boxes per ring.
const floorPage = `<!doctype html><canvas id=c width=294 height=275></canvas><script>
  const c = document.getElementById('c').getContext('2d');
  const interval = 15.625; let deadline = performance.now() + interval; globalThis.rings = [];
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

function pacing(times) {
  const intervals = times.slice(1).map((t, i) => t - times[i]);
  return {
    rate: (1000 * (times.length - 1)) / (times[times.length - 1] - times[0]),
    median: median(intervals),
    p99: percentile(intervals, 99),
    max: Math.max(...intervals),
  };
}

const wait = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

async function main() {
  const rows = [];
  let total = 0;
  for (const name of fs.readdirSync(shippedPage).sort()) {
    const bytes = fs.readFileSync(path.join(shippedPage, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += packed;
    rows.push([`${name}, gzipped (KB)`, (packed / 1024).toFixed(1), '', '', `raw ${(bytes.length / 1024).toFixed(1)} KB`]);
  }
  rows.push(['everything the page transfers, gzipped (KB)', (total / 1024).toFixed(1), '', '≤ 100', total <= 100 * 1024 ? 'met' : 'missed']);

  const browser = await launchChromium();
  try {
    const server = await serveFolder(shippedPage);
    const firstFrames = [];
    for (let i = 0; i < loads; ++i) {
      const page = await browser.newPage();
      await page.setCacheEnabled(false);
      await page.goto(`${server.origin}/`);
      await page.waitForFunction(() => performance.getEntriesByName('Form1 shown').length > 0, { timeout: 60000 });
      firstFrames.push(await page.evaluate(() => performance.getEntriesByName('Form1 shown')[0].startTime));
      await page.close();
    }
    await server.close();
    rows.push(['navigation to first frame (ms), median of ' + loads, median(firstFrames).toFixed(1), '', '',
      `${Math.min(...firstFrames).toFixed(1)}–${Math.max(...firstFrames).toFixed(1)}`]);

    const probeServer = await serveFolder(probePage);
    const game = await browser.newPage();
    await game.goto(`${probeServer.origin}/`);
    await game.waitForFunction(() => performance.getEntriesByName('Form1 shown').length > 0, { timeout: 60000 });
    await game.click('#Command1');
    const floor = await browser.newPage();
    await floor.setContent(floorPage);
    await wait(seconds * 1000);
    const ticks = (await game.evaluate(() => globalThis.tolmaroProbe))
      .filter((line) => line.endsWith(' tick')).map((line) => Number(line.split(' ')[0]));
    const gamesOver = (await game.evaluate(() => globalThis.tolmaroProbe)).filter((line) => line.includes('showMessage(')).length;
    const rings = await floor.evaluate(() => globalThis.rings);
    await probeServer.close();
    const g = pacing(ticks);
    const f = pacing(rings);
    const ratio = (a, b) => (a / b).toFixed(2);
    rows.push(['ticks per second', g.rate.toFixed(3), f.rate.toFixed(3), '64.0 ± 0.3 %', Math.abs(g.rate / 64 - 1) <= 0.003 ? 'met' : 'missed']);
    rows.push(['tick interval median (ms)', g.median.toFixed(3), f.median.toFixed(3), '', `game / floor ${ratio(g.median, f.median)}`]);
    rows.push(['tick interval p99 (ms)', g.p99.toFixed(3), f.p99.toFixed(3), '15.625 ± 1.5', Math.abs(g.p99 - 15.625) <= 1.5 ? 'met' : 'missed']);
    rows.push(['tick interval max (ms)', g.max.toFixed(3), f.max.toFixed(3), '', '']);
    rows.push([`games over during the ${seconds} s run`, String(gamesOver), '', '', '']);
  } finally {
    await browser.close();
  }

  console.log('| figure, headless Chromium | page | floor | goal | |');
  console.log('|---|---|---|---|---|');
  for (const row of rows) console.log(`| ${row.join(' | ')} |`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
