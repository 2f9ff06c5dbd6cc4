// The page's Lighthouse scores: Lighthouse (the version pinned in this folder's package.json, its
// default mobile settings with simulated throttling) audits the page as `scripts/play web` serves
// it, in headless Chromium, run after run. Prints rows in the main bench's table format: each
// category's score and the weight of what the page transfers, as the median with the lowest and
// highest run. Asserts nothing.
// Usage: node lighthouse.js PAGE [--runs N]
'use strict';

const path = require('node:path');
const { launchChromium } = require('../../tests/web/chromium');
const { servePage } = require('../../scripts/lib/serve_page');
const lighthouseVersion = require('lighthouse/package.json').version;

const page = path.resolve(process.argv[2]);
const at = process.argv.indexOf('--runs');
const runs = at > 0 ? Number(process.argv[at + 1]) : 3;

const categories = [
  ['performance', 'performance'],
  ['accessibility', 'accessibility'],
  ['best-practices', 'best practices'],
  ['seo', 'SEO'],
];

function spread(values) {
  const v = [...values].sort((a, b) => a - b);
  if (v.length === 0) return { median: NaN, low: NaN, high: NaN };
  const n = v.length;
  return { median: n % 2 ? v[n >> 1] : (v[n / 2 - 1] + v[n / 2]) / 2, low: v[0], high: v[n - 1] };
}
const show = (s, decimals) => (s.low === s.high ? s.median.toFixed(decimals)
  : `${s.median.toFixed(decimals)} (${s.low.toFixed(decimals)}–${s.high.toFixed(decimals)})`);

async function main() {
  const { default: lighthouse } = await import('lighthouse');
  const server = await servePage(page);
  const scores = Object.fromEntries(categories.map(([id]) => [id, []]));
  const weights = [];
  const flagged = new Set();
  const troubles = new Set();
  try {
    for (let run = 0; run < runs; ++run) {
      // A fresh browser each run: nothing kept from the last, no service worker in front.
      const browser = await launchChromium();
      try {
        const port = Number(new URL(browser.wsEndpoint()).port);
        const { lhr } = await lighthouse(`${server.origin}/`, { port, output: 'json', logLevel: 'error' });
        if (lhr.runtimeError) troubles.add(`run ${run + 1}: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
        for (const [id] of categories) {
          // A category Lighthouse could not score (its run failed) has no score at all, not 0.
          if (lhr.categories[id].score === null) {
            troubles.add(`run ${run + 1}: no ${id} score`);
            continue;
          }
          scores[id].push(lhr.categories[id].score * 100);
          for (const ref of lhr.categories[id].auditRefs) {
            const audit = lhr.audits[ref.id];
            if (ref.weight > 0 && audit.score !== null && audit.score < 1) flagged.add(`${id}: ${audit.id} ${audit.displayValue || audit.score}`);
            if (ref.weight > 0 && audit.errorMessage) troubles.add(`run ${run + 1}: ${audit.id}: ${audit.errorMessage}`);
          }
        }
        weights.push(lhr.audits['total-byte-weight'].numericValue / 1024);
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.close();
  }

  console.log(`| figure, Lighthouse ${lighthouseVersion} in headless Chromium, ${runs} runs | page | floor | limit | page / floor | page / limit | floor / limit | goal | |`);
  console.log('|---|---|---|---|---|---|---|---|---|');
  console.log(`| everything the first load transfers, as served (KB) | ${show(spread(weights), 1)} |  |  |  |  |  | absolute: ≤ 100 | ${spread(weights).high <= 100 ? 'met' : 'missed'} |`);
  for (const [id, name] of categories) {
    const s = spread(scores[id]);
    console.log(`| Lighthouse ${name} score (mobile, 0–100) | ${show(s, 0)} |  |  |  |  |  | absolute: 100 | ${s.low === 100 ? 'met' : 'missed'} |`);
  }
  if (troubles.size > 0) console.log(`\nRuns that went wrong: ${[...troubles].join('; ')}`);
  if (flagged.size > 0) console.log(`\nBelow full marks in some run: ${[...flagged].join('; ')}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
