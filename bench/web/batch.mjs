// 批量计算 against the command: a generated staff list planned in the page (from
// the file chosen to the plans offered) beside the native talvesk-batch on the
// same list (goal: the page within 3 times the command), each the median of a
// few runs; then a long list in the page with its renderer's resident memory
// sampled, the peak above the idle page with the view open (goal: 64 MB for a
// million rows). The renderer holds the page and its worker; the plans offered
// for download are Blobs, which the browser process keeps (in memory up to its
// limit, then on disk), so they are reported apart. Last, the first list saved
// as a workbook (XLSX, shared strings, as a spreadsheet program keeps it)
// planned in the page beside the command, with the renderer's peak memory; and
// the first list's plans written as a workbook (the view's 方案格式 Excel 工作簿,
// the sheet compressed by the browser's CompressionStream) beside the command's
// --xlsx, with the renderer's peak memory and the workbooks' sizes.
//   node bench/web/batch.mjs SITE GENERATOR TALVESK_BATCH [ROWS [LONG_ROWS [RUNS [LIST_TO_WORKBOOK]]]]
// GENERATOR is the build machine's bench/staff_list_generator, TALVESK_BATCH a
// native build's batch_command/talvesk-batch (the time's side is skipped without one),
// LIST_TO_WORKBOOK a native build's bench/list_to_workbook (the workbook's
// part is skipped without one).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, openSync, readFileSync, rmSync, closeSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from '../../tests/web/lib/browser.mjs';
import { serveSite } from '../../tests/web/lib/site_server.mjs';
import { mb, openView, planInPage, rendererBytes, withPeak } from './batch_page.mjs';
import { median } from './statistics.mjs';

const [site, generator, native] = process.argv.slice(2, 5);
const rows = Number(process.argv[5] ?? 100000);
const longRows = Number(process.argv[6] ?? 1000000);
const runs = Number(process.argv[7] ?? 3);
const toWorkbook = process.argv[8];
const work = mkdtempSync(join(tmpdir(), 'talvesk-batch-bench-'));

function generate(count) {
  const path = join(work, `staff-${count}.csv`);
  const out = openSync(path, 'w');
  execFileSync(generator, [String(count)], { stdio: ['ignore', out, 'inherit'] });
  closeSync(out);
  return path;
}

function seconds(start) {
  const [s, ns] = process.hrtime(start);
  return s + ns / 1e9;
}

// The same list planned `runs` times by the command and in the page, each in a
// fresh view; the page's CSV plans compared with the command's the first time,
// a workbook's size beside the command's (its cells are compared by the tests).
async function pageBesideCommand(list, label, format = 'csv') {
  const pageTimes = [], nativeTimes = [];
  const haveNative = native && existsSync(native);
  const plans = join(work, `plans.${format}`);
  for (let i = 0; i < runs; ++i) {
    if (haveNative) {
      const start = process.hrtime();
      execFileSync(native, [list, format === 'xlsx' ? '--xlsx' : '-o', plans], { stdio: 'ignore' });
      nativeTimes.push(seconds(start));
    }
    const { context, page } = await openView(browser, server.origin, format);
    pageTimes.push(await planInPage(page, list));
    if (haveNative && i === 0) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#batch-download').click()]);
      const bytes = readFileSync(await download.path());
      if (format === 'csv') {
        const same = bytes.equals(readFileSync(plans));
        console.log(`the page's plans ${same ? 'are' : 'are NOT'} the command's, byte for byte`);
      } else {
        console.log(`the page's workbook ${mb(bytes.length)}, the command's ${mb(statSync(plans).size)}`);
      }
    }
    await context.close();
  }
  console.log(`page:          ${median(pageTimes).toFixed(2)} s (${pageTimes.map((t) => t.toFixed(2)).join(', ')})`);
  if (haveNative) {
    console.log(`talvesk-batch: ${median(nativeTimes).toFixed(2)} s (${nativeTimes.map((t) => t.toFixed(2)).join(', ')})`);
    console.log(`page / command${label}: ${(median(pageTimes) / median(nativeTimes)).toFixed(2)}`);
  } else {
    console.log('talvesk-batch: not given, no ratio');
  }
}

const server = await serveSite(site);
const browser = await launchBrowser();
try {
  const list = generate(rows);
  console.log(`list: ${rows} employees, ${mb(statSync(list).size)}`);
  await pageBesideCommand(list, ' (goal: at most 3)');
  const workbook = join(work, `staff-${rows}.xlsx`);
  const haveWorkbook = toWorkbook && existsSync(toWorkbook);
  if (haveWorkbook) execFileSync(toWorkbook, ['--shared', list, workbook]);

  const long = generate(longRows);
  console.log(`long list: ${longRows} employees, ${mb(statSync(long).size)}`);
  const cdp = await browser.newBrowserCDPSession();
  const { context, page } = await openView(browser, server.origin);
  await new Promise((resolve) => setTimeout(resolve, 500));  // the idle page settled
  const idle = await rendererBytes(cdp);
  // The same page once a short list has been planned: the worker's code
  // optimised and its first allocations made, which any second list finds.
  const short = generate(1000);
  await planInPage(page, short);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const warm = await rendererBytes(cdp);
  const { result: time, peak } = await withPeak(cdp, warm, () => planInPage(page, long));
  console.log(`page: ${time.toFixed(2)} s; renderer resident: idle ${mb(idle)}, after a short list ${mb(warm)}, ` +
              `peak ${mb(peak)}: ${mb(peak - idle)} above the idle page (goal: at most 64 MB), ` +
              `${mb(peak - warm)} above the page after a short list`);
  await context.close();
  rmSync(long);

  if (haveWorkbook) {
    console.log(`workbook: ${rows} employees, ${mb(statSync(workbook).size)}`);
    await pageBesideCommand(workbook, ' for the workbook');
    const view = await openView(browser, server.origin);
    await new Promise((resolve) => setTimeout(resolve, 500));  // the idle page settled
    const before = await rendererBytes(cdp);
    const { peak: workbookPeak } = await withPeak(cdp, before, () => planInPage(view.page, workbook));
    console.log(`renderer resident for the workbook: idle ${mb(before)}, peak ${mb(workbookPeak)}: ` +
                `${mb(workbookPeak - before)} above the idle page`);
    await view.context.close();
  } else {
    console.log('list_to_workbook: not given, no workbook');
  }

  console.log(`plans as a workbook: ${rows} employees`);
  await pageBesideCommand(list, ' for the plans as a workbook', 'xlsx');
  const out = await openView(browser, server.origin, 'xlsx');
  await planInPage(out.page, generate(1000));  // the sheet's compressor and its buffers made once
  await new Promise((resolve) => setTimeout(resolve, 500));
  const ready = await rendererBytes(cdp);
  const { peak: outPeak } = await withPeak(cdp, ready, () => planInPage(out.page, list));
  console.log(`renderer resident for the plans as a workbook: after a short list ${mb(ready)}, ` +
              `peak ${mb(outPeak)}: ${mb(outPeak - ready)} above`);
  await out.context.close();
} finally {
  await browser.close();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
}
