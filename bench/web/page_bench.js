// The web page's figures in headless Chromium: what it transfers, gzipped; navigation to its first
// frame; and the tick it keeps, beside a bare page that paces a timer the same way (the floor: what
// this browser on this machine allows) and the machine's own limit (the native limit program).
// The three take turns, run after run, each round starting one further along, so that a noisy
// minute hits all of them alike; the pacing goals are judged against the limit of the same run.
// Prints a Markdown table in the main bench's format; asserts nothing.
// Usage: node page_bench.js PAGE PROBE_PAGE LIMIT [--runs N] [--seconds S] [--loads N]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFile } = require('node:child_process');
const { promisify } = require('node:util');
const { launchChromium, serveFolder } = require('../../tests/web/chromium');

const [shippedPage, probePage, limitProgram] = process.argv.slice(2, 5).map((file) => path.resolve(file));
const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const runs = option('runs', 3);
const seconds = option('seconds', 20);
const loads = option('loads', 9);
const warmupSeconds = 2; // as the limit's own default: start-up stays out of the figures

const kRateShare = 0.99; // of the limit's ticks per second
const kP99SlackMs = 1.5; // over the limit's p99 interval

// The same figures as the native probes: intervals sorted, the q-th at floor(q × n).
function pacing(times) {
  const intervals = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const at = (q) => intervals[Math.min(intervals.length - 1, Math.floor(q * intervals.length))];
  return {
    tick_rate: (1000 * (times.length - 1)) / (times[times.length - 1] - times[0]),
    interval_median_ms: at(0.5),
    interval_p99_ms: at(0.99),
    interval_max_ms: intervals[intervals.length - 1],
  };
}

// One figure over several runs: the median, with the lowest and highest run.
function spread(values) {
  const v = values.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  if (v.length === 0) return null;
  const n = v.length;
  return { median: n % 2 ? v[n >> 1] : (v[n / 2 - 1] + v[n / 2]) / 2, low: v[0], high: v[n - 1] };
}
const show = (s, decimals) => {
  if (!s) return '';
  if (s.low === s.high) return s.median.toFixed(decimals);
  return `${s.median.toFixed(decimals)} (${s.low.toFixed(decimals)}–${s.high.toFixed(decimals)})`;
};
const ratio = (a, b) => (a && b && b.median !== 0 ? (a.median / b.median).toFixed(2) : '');
const verdict = (met) => (met ? 'met' : 'missed');
const bothVerdicts = (pageMet, floorMet) => `page ${verdict(pageMet)}, floor ${verdict(floorMet)}`;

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

const wait = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// Lets a started page warm up, then keeps the times it records over the measured seconds.
async function measureTab(tab, timesExpression) {
  await wait(warmupSeconds * 1000);
  const from = (await tab.evaluate(timesExpression)).length;
  await wait(seconds * 1000);
  return (await tab.evaluate(timesExpression)).slice(from);
}

async function runGame(browser, origin) {
  const tab = await browser.newPage();
  try {
    await tab.goto(`${origin}/`);
    await tab.waitForFunction(() => performance.getEntriesByName('Form1 shown').length > 0, { timeout: 60000 });
    await tab.click('#Command1');
    const ticks = await measureTab(tab, `globalThis.tolmaroProbe.filter((line) => line.endsWith(' tick')).map((line) => Number(line.split(' ')[0]))`);
    const gamesOver = (await tab.evaluate(() => globalThis.tolmaroProbe)).filter((line) => line.includes('showMessage(')).length;
    return { ...pacing(ticks), games_over: gamesOver };
  } finally {
    await tab.close();
  }
}

async function runFloor(browser) {
  const tab = await browser.newPage();
  try {
    await tab.setContent(floorPage);
    return pacing(await measureTab(tab, 'globalThis.rings'));
  } finally {
    await tab.close();
  }
}

// The limit prints `key=value` figures on one line, as every native probe does.
async function runLimit() {
  const { stdout } = await promisify(execFile)(limitProgram, ['--seconds', String(seconds)]);
  return Object.fromEntries(stdout.trim().split(/\s+/).map((pair) => pair.split('=')).map(([k, v]) => [k, Number(v)]));
}

async function main() {
  const rows = [];
  const row = (figure, page, floor, limit, decimals, goal = '', result = '') => rows.push({ figure, page, floor, limit, decimals, goal, result });

  let total = 0;
  for (const name of fs.readdirSync(shippedPage).sort()) {
    const bytes = fs.readFileSync(path.join(shippedPage, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += packed;
    row(`${name}, gzipped (KB; raw ${(bytes.length / 1024).toFixed(1)})`, spread([packed / 1024]), null, null, 1);
  }
  row('everything the page transfers, gzipped (KB)', spread([total / 1024]), null, null, 1, 'absolute: ≤ 100', verdict(total <= 100 * 1024));

  const browser = await launchChromium();
  try {
    console.error(`first frame: ${loads} loads...`);
    const server = await serveFolder(shippedPage);
    const firstFrames = [];
    for (let i = 0; i < loads; ++i) {
      const tab = await browser.newPage();
      await tab.setCacheEnabled(false);
      await tab.goto(`${server.origin}/`);
      await tab.waitForFunction(() => performance.getEntriesByName('Form1 shown').length > 0, { timeout: 60000 });
      firstFrames.push(await tab.evaluate(() => performance.getEntriesByName('Form1 shown')[0].startTime));
      await tab.close();
    }
    await server.close();
    row(`navigation to first frame (ms), ${loads} loads`, spread(firstFrames), null, null, 1);

    console.error(`pacing, page, bare page and limit: ${runs} x ${seconds} s each, interleaved...`);
    const probeServer = await serveFolder(probePage);
    const contenders = [() => runGame(browser, probeServer.origin), () => runFloor(browser), runLimit];
    const results = contenders.map(() => []);
    for (let round = 0; round < runs; ++round) {
      for (let turn = 0; turn < contenders.length; ++turn) {
        const which = (round + turn) % contenders.length;
        results[which].push(await contenders[which]());
      }
    }
    await probeServer.close();

    const [page, floor, limit] = results;
    const figure = (runsOf, key) => spread(runsOf.map((r) => r[key]));
    const sideBySide = (name, key) => [name, figure(page, key), figure(floor, key), figure(limit, key), 3];
    const rate = sideBySide('ticks per second', 'tick_rate');
    row(...rate, 'relative: page and floor ≥ 0.99 × limit',
      bothVerdicts(rate[1].median >= kRateShare * rate[3].median, rate[2].median >= kRateShare * rate[3].median));
    row(...sideBySide('tick interval median (ms)', 'interval_median_ms'));
    const p99 = sideBySide('tick interval p99 (ms)', 'interval_p99_ms');
    row(...p99, 'relative: page and floor ≤ limit + 1.5 ms',
      bothVerdicts(p99[1].median <= p99[3].median + kP99SlackMs, p99[2].median <= p99[3].median + kP99SlackMs));
    row(...sideBySide('tick interval max (ms)', 'interval_max_ms'));
    row('games over during the run', figure(page, 'games_over'), null, null, 0);
  } finally {
    await browser.close();
  }

  console.log('| figure, headless Chromium | page | floor | limit | page / floor | page / limit | floor / limit | goal | |');
  console.log('|---|---|---|---|---|---|---|---|---|');
  for (const r of rows) {
    console.log(`| ${[r.figure, show(r.page, r.decimals), show(r.floor, r.decimals), show(r.limit, r.decimals),
      ratio(r.page, r.floor), ratio(r.page, r.limit), ratio(r.floor, r.limit), r.goal, r.result].join(' | ')} |`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
