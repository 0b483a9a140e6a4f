// From navigation to the first edit focused and taking a typed character, on
// loopback with a cold cache and no service worker (a new browser context each
// time), the page beside the bare page of the same controls and font, taken in
// turns in one run: at a desk, and on a phone (390 x 844, touch, the CPU slowed
// four times). Prints the medians and their ratios (goal: at most 1.5), and how
// far the page's layout shifted after its first paint (goal: not at all).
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

// The times, by the document's own clock (zero at the navigation's start), at
// which the first entry field took the focus and the first typed character
// arrived; the focus is told to the driver at once, through a binding. Beside
// them, the layout shifts the page had (the score of each, as the browser's
// Layout Instability API measures it; none come before the first paint).
const kFirstInput = (first) => {
  window.__focused = new Promise((resolve) =>
    addEventListener('focusin', (e) => {
      if (e.target.getAttribute?.('data-control-id') !== first) return;
      resolve(performance.now());
      window.__tellFocused();
    }, true));
  window.__typed = new Promise((resolve) =>
    addEventListener('input', () => resolve(performance.now()), { capture: true, once: true }));
  window.__shifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      window.__shifts.push({ value: entry.value, at: entry.startTime, what: entry.sources?.map((s) => s.node?.id || s.node?.className || s.node?.nodeName).join(' ') });
  }).observe({ type: 'layout-shift', buffered: true });
};

const kDesk = { contextOptions: {}, slowdown: 1 };
const kPhone = {
  contextOptions: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
  slowdown: 4,
};

// One visit as a new visitor: [focused, typed] in milliseconds, and the layout
// shifts up to two frames after the typed character. The character is typed as
// soon as the driver hears of the focus.
async function timeOnce(browser, origin, device) {
  const context = await browser.newContext({ serviceWorkers: 'block', ...device.contextOptions });
  try {
    let focused;
    const heard = new Promise((resolve) => (focused = resolve));
    await context.exposeBinding('__tellFocused', () => focused());
    await context.addInitScript(kFirstInput, String(ids.IDC_WAGES));
    const page = await context.newPage();
    if (device.slowdown > 1)
      await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: device.slowdown });
    await page.goto(origin + '/', { waitUntil: 'commit' });
    await heard;
    await page.keyboard.type('5');
    return await page.evaluate(async () => {
      const times = await Promise.all([window.__focused, window.__typed]);
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      return { times, shifts: window.__shifts };
    });
  } finally {
    await context.close();
  }
}

const range = (times) => `${median(times).toFixed(1)} ms (${Math.min(...times).toFixed(1)} to ${Math.max(...times).toFixed(1)})`;

const bareFolder = writeBarePage(site, mkdtempSync(join(tmpdir(), 'talvesk-bare-')));
const [pageServer, bareServer] = await Promise.all([serveSite(site), serveSite(bareFolder)]);
const browser = await launchBrowser();
try {
  await timeOnce(browser, pageServer.origin, kDesk);  // the browser's own first start, not counted
  for (const [name, device] of [['at a desk', kDesk], ['on a phone (390 x 844, touch, CPU slowed 4 times)', kPhone]]) {
    const page = [], bare = [];
    for (let i = 0; i < runs; ++i) {
      bare.push(await timeOnce(browser, bareServer.origin, device));
      page.push(await timeOnce(browser, pageServer.origin, device));
    }
    console.log(`${name}, from navigation, median of ${runs}, cold cache, no service worker:`);
    for (const [k, what] of [[0, 'the first edit focused  '], [1, 'a typed character taken']]) {
      const p = page.map((t) => t.times[k]), b = bare.map((t) => t.times[k]);
      console.log(`  ${what}: the page ${range(p)}, the bare page ${range(b)}, ratio ${(median(p) / median(b)).toFixed(2)}`);
    }
    const shifted = page.filter((t) => t.shifts.length);
    const worst = Math.max(0, ...page.map((t) => t.shifts.reduce((sum, s) => sum + s.value, 0)));
    console.log(`  layout shifts: in ${shifted.length} of ${runs} visits, the largest sum ${worst.toFixed(4)}` +
                (shifted.length ? ` (${shifted[0].shifts.map((s) => `${s.value.toFixed(4)} at ${s.at.toFixed(0)} ms: ${s.what}`).join('; ')})` : ''));
  }
  console.log('  (goals: the typed character at most 1.5 times the bare page\'s; no layout shift)');
} finally {
  await browser.close();
  await Promise.all([pageServer.stop(), bareServer.stop()]);
  rmSync(bareFolder, { recursive: true, force: true });
}
