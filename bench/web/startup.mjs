// From navigation to the first edit focused and taking a typed character, on
// loopback with a cold cache and no service worker (a new browser context each
// time), the page beside the bare page of the same controls and font, taken in
// turns in one run. Prints the median of each and their ratio (goal: at most 1.5).
//   TALVESK_WEB_CASES=build-web/tests/web/cases.json node bench/web/startup.mjs [SITE] [RUNS]
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { mkdtempSync, rmSync } from 'node:fs';
import { launchBrowser } from '../../tests/web/lib/browser.mjs';
import { serveSite } from '../../tests/web/lib/site_server.mjs';
import { ids } from '../../tests/web/lib/tables.mjs';
import { writeBarePage } from './bare_page.mjs';
import { median } from './statistics.mjs';

const site = process.argv[2] ?? process.env.TALVESK_SITE ?? join(import.meta.dirname, '..', '..', 'build-web', 'site');
const runs = Number(process.argv[3] ?? 20);

// The time of the first typed character's arrival, from the document's own clock
// (zero at the navigation's start).
const kFirstInput = () => {
  window.__firstInput = new Promise((resolve) =>
    addEventListener('input', () => resolve(performance.now()), { capture: true, once: true }));
};

async function timeOnce(browser, origin) {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  try {
    await context.addInitScript(kFirstInput);
    const page = await context.newPage();
    await page.goto(origin + '/', { waitUntil: 'commit' });
    await page.waitForFunction(
      (first) => document.activeElement?.getAttribute('data-control-id') === String(first),
      ids.IDC_WAGES,
      { polling: 'raf' },
    );
    await page.keyboard.type('5');
    return await page.evaluate(() => window.__firstInput);
  } finally {
    await context.close();
  }
}

const bareFolder = writeBarePage(site, mkdtempSync(join(tmpdir(), 'talvesk-bare-')));
const [pageServer, bareServer] = await Promise.all([serveSite(site), serveSite(bareFolder)]);
const browser = await launchBrowser();
try {
  await timeOnce(browser, pageServer.origin);  // the browser's own first start, not counted
  const page = [], bare = [];
  for (let i = 0; i < runs; ++i) {
    bare.push(await timeOnce(browser, bareServer.origin));
    page.push(await timeOnce(browser, pageServer.origin));
  }
  const p = median(page), b = median(bare);
  console.log(`first edit focused and typed into, median of ${runs}, cold cache:`);
  console.log(`  the page:      ${p.toFixed(1)} ms  (from ${Math.min(...page).toFixed(1)} to ${Math.max(...page).toFixed(1)})`);
  console.log(`  the bare page: ${b.toFixed(1)} ms  (from ${Math.min(...bare).toFixed(1)} to ${Math.max(...bare).toFixed(1)})`);
  console.log(`  ratio: ${(p / b).toFixed(2)} (goal: at most 1.5)`);
} finally {
  await browser.close();
  await Promise.all([pageServer.stop(), bareServer.stop()]);
  rmSync(bareFolder, { recursive: true, force: true });
}
