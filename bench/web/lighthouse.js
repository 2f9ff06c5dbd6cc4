// The page's Lighthouse scores: Lighthouse (the version pinned in this folder's package.json, its
// default mobile settings with simulated throttling) audits the page as `scripts/play web` serves
// it, in headless Chromium, run after run. Prints one line of key=value figures a run, as the
// bench's probes do: each category's score (0–100) and what the first load transfers (KB):
//   performance=… accessibility=… best_practices=… seo=… transferred_kb=…
// A category Lighthouse could not score is left out of the line; a run that went wrong and the
// audits short of full marks are named on stderr. Asserts nothing. The bench's driver runs it with
// --runs 1 once per run.
// Usage: node lighthouse.js PAGE [--runs N]   (3 runs unless told)
'use strict';

const path = require('node:path');
const { launchChromium } = require('../../tests/web/chromium');
const { servePage } = require('../../scripts/lib/serve_page');

const page = path.resolve(process.argv[2]);
const at = process.argv.indexOf('--runs');
const runs = at > 0 ? Number(process.argv[at + 1]) : 3;

// Lighthouse's category, and its key in the figures.
const categories = [
  ['performance', 'performance'],
  ['accessibility', 'accessibility'],
  ['best-practices', 'best_practices'],
  ['seo', 'seo'],
];

async function main() {
  const { default: lighthouse } = await import('lighthouse');
  const server = await servePage(page);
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
        const figures = [];
        for (const [id, key] of categories) {
          // A category Lighthouse could not score (its run failed) has no score at all, not 0.
          if (lhr.categories[id].score === null) {
            troubles.add(`run ${run + 1}: no ${id} score`);
            continue;
          }
          figures.push(`${key}=${Math.round(lhr.categories[id].score * 100)}`);
          for (const ref of lhr.categories[id].auditRefs) {
            const audit = lhr.audits[ref.id];
            if (ref.weight > 0 && audit.score !== null && audit.score < 1) flagged.add(`${id}: ${audit.id} ${audit.displayValue || audit.score}`);
            if (ref.weight > 0 && audit.errorMessage) troubles.add(`run ${run + 1}: ${audit.id}: ${audit.errorMessage}`);
          }
        }
        figures.push(`transferred_kb=${(lhr.audits['total-byte-weight'].numericValue / 1024).toFixed(1)}`);
        console.log(figures.join(' '));
      } finally {
        await browser.close();
      }
    }
  } finally {
    await server.close();
  }

  if (troubles.size > 0) console.error(`Runs that went wrong: ${[...troubles].join('; ')}`);
  if (flagged.size > 0) console.error(`Below full marks in some run: ${[...flagged].join('; ')}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
