// 批量计算's workbook download against the command's --xlsx: a generated staff
// list planned in the page into a workbook (from the file chosen to the
// workbook offered; the sheet compressed by the browser's CompressionStream)
// beside the native talvesk-batch --xlsx on the same list, each the median of
// a few runs, with the renderer's resident memory sampled during the page's
// last run (its peak above the page with the view open and a short list
// planned). The workbook offered is a Blob, kept by the browser process.
//   node bench/web/batch_workbook.mjs SITE GENERATOR TALVESK_BATCH [ROWS [RUNS]]
import { execFileSync } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from '../../tests/web/lib/browser.mjs';
import { serveSite } from '../../tests/web/lib/site_server.mjs';
import { median } from './statistics.mjs';

const [site, generator, native] = process.argv.slice(2, 5);
const rows = Number(process.argv[5] ?? 100000);
const runs = Number(process.argv[6] ?? 3);
const work = mkdtempSync(join(tmpdir(), 'talvesk-workbook-bench-'));
const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;
const seconds = ([s, ns]) => s + ns / 1e9;

function generate(count) {
  const path = join(work, `staff-${count}.csv`);
  const out = openSync(path, 'w');
  execFileSync(generator, [String(count)], { stdio: ['ignore', out, 'inherit'] });
  closeSync(out);
  return path;
}

async function rendererBytes(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let total = 0;
  for (const { id, type } of processInfo) {
    if (type !== 'renderer') continue;
    total += Number(/VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${id}/status`, 'utf8'))[1]) * 1024;
  }
  return total;
}

async function openView(browser, origin) {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(origin + '/#batch');
  await page.locator('#batch[data-run="idle"]').waitFor();
  await page.locator('#batch-format').selectOption('xlsx');
  return { context, page };
}

// Seconds from the list's choice to the workbook offered, by the page's clock.
async function planInPage(page, path) {
  await page.evaluate(() => {
    const view = document.getElementById('batch');
    window.__chosen = new Promise((resolve) =>
      document.getElementById('batch-file').addEventListener('change', () => resolve(performance.now()), { once: true }));
    window.__ended = new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        if (view.dataset.run !== 'ended') return;
        observer.disconnect();
        resolve(performance.now());
      });
      observer.observe(view, { attributes: true, attributeFilter: ['data-run'] });
    });
  });
  await page.locator('#batch-file').setInputFiles(path);
  const [chosen, ended] = await page.evaluate(() => Promise.all([window.__chosen, window.__ended]));
  if (!(await page.locator('#batch-download').isVisible())) throw new Error('no workbook offered');
  return (ended - chosen) / 1000;
}

const server = await serveSite(site);
const browser = await launchBrowser();
try {
  const list = generate(rows);
  const short = generate(1000);
  console.log(`list: ${rows} employees, ${mb(statSync(list).size)}`);
  const haveNative = native && existsSync(native);
  const pageTimes = [], nativeTimes = [];
  const cdp = await browser.newBrowserCDPSession();
  let memory = '';
  for (let i = 0; i < runs; ++i) {
    if (haveNative) {
      const start = process.hrtime();
      execFileSync(native, [list, '--xlsx', join(work, 'plans.xlsx')], { stdio: 'ignore' });
      nativeTimes.push(seconds(process.hrtime(start)));
    }
    const { context, page } = await openView(browser, server.origin);
    const last = i === runs - 1;
    let peak = 0, warm = 0, sampling = last;
    if (last) {
      await planInPage(page, short);
      warm = peak = await rendererBytes(cdp);
    }
    const sampler = (async () => {
      while (sampling) {
        peak = Math.max(peak, await rendererBytes(cdp));
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    })();
    pageTimes.push(await planInPage(page, list));
    sampling = false;
    await sampler;
    if (last) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#batch-download').click()]);
      const size = statSync(await download.path()).size;
      const nativeSize = haveNative ? `, the command's ${mb(statSync(join(work, 'plans.xlsx')).size)}` : '';
      memory = `renderer resident: ${mb(warm)} with the view open, peak ${mb(peak)} (${mb(peak - warm)} above); ` +
               `workbook ${mb(size)}${nativeSize}`;
    }
    await context.close();
  }
  console.log(`page, --xlsx:          ${median(pageTimes).toFixed(2)} s (${pageTimes.map((t) => t.toFixed(2)).join(', ')})`);
  if (haveNative) {
    console.log(`talvesk-batch --xlsx:  ${median(nativeTimes).toFixed(2)} s (${nativeTimes.map((t) => t.toFixed(2)).join(', ')})`);
    console.log(`page / command: ${(median(pageTimes) / median(nativeTimes)).toFixed(2)}`);
  }
  console.log(memory);
} finally {
  await browser.close();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
}
