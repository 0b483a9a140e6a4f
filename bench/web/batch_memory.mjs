// 批量计算's memory on the lists that test it hardest, beside the command's:
// two workbook bombs (a few megabytes whose sheet inflates to 3 GB and 8 GB of
// blanks), a workbook of a million employees (shared strings, as a spreadsheet
// program keeps it) and the same list as CSV. Each is planned in a fresh view;
// the renderer's resident memory (the tab and its worker) is sampled while it
// runs, and its peak reported above the idle view (goal: at most 256 MB). The
// plans offered for download are Blobs, which the browser process keeps, so
// their size is reported apart. The command's figure is talvesk-batch's peak
// resident memory for the same file.
//   node bench/web/batch_memory.mjs SITE GENERATOR TALVESK_BATCH LIST_TO_WORKBOOK [ROWS]
// TALVESK_BATCH and LIST_TO_WORKBOOK are a native build's batch_command/talvesk-batch and
// bench/list_to_workbook: without the first (or GNU time) the command's side is
// skipped, without the second the workbook of employees.
import { execFileSync } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from '../../tests/web/lib/browser.mjs';
import { serveSite } from '../../tests/web/lib/site_server.mjs';
import { mb, openView, planInPage, rendererBytes, withPeak } from './batch_page.mjs';
import { writeWorkbookBomb } from './workbook_bomb.mjs';

const [site, generator, native, toWorkbook] = process.argv.slice(2, 6);
const rows = Number(process.argv[6] ?? 1000000);
const kGoal = 256 * 1048576;
const work = mkdtempSync(join(tmpdir(), 'talvesk-batch-memory-'));
const have = (tool) => tool && existsSync(tool);
const haveCommand = have(native) && have('/usr/bin/time');

// The command's peak resident memory planning `list`, by GNU time as the
// native benchmark takes it (a wrapper in Python would count its own memory,
// which the command inherits until it starts), and its plans' size (the page's
// are the same bytes).
function command(list) {
  const plans = join(work, 'plans.csv');
  const report = join(work, 'time');
  execFileSync('/usr/bin/time', ['-f', '%M', '-o', report, native, list, '-o', plans], { stdio: 'ignore' });
  const peak = Number(readFileSync(report, 'utf8').trim().split('\n').at(-1)) * 1024;
  const size = statSync(plans).size;
  rmSync(plans);
  return `plans ${mb(size)}; talvesk-batch: peak ${mb(peak)}`;
}

// The view's peak above its idle self planning `list`.
async function pagePeak(browser, origin, cdp, list) {
  const { context, page } = await openView(browser, origin);
  try {
    await new Promise((resolve) => setTimeout(resolve, 1000));  // the idle page settled
    const idle = await rendererBytes(cdp);
    const { result: time, peak } = await withPeak(cdp, idle, () => planInPage(page, list));
    return { time, idle, above: peak - idle };
  } finally {
    await context.close();
  }
}

const lists = [];
function add(name, make) {
  lists.push({ name, make });
}
add('workbook bomb, 3 GB of blanks', (path) => writeWorkbookBomb(path + '.xlsx', 3e9) && path + '.xlsx');
add('workbook bomb, 8 GB of blanks', (path) => writeWorkbookBomb(path + '.xlsx', 8e9) && path + '.xlsx');
function employees(path) {
  const out = openSync(path + '.csv', 'w');
  execFileSync(generator, [String(rows)], { stdio: ['ignore', out, 'inherit'] });
  closeSync(out);
  return path + '.csv';
}
if (have(toWorkbook)) {
  add(`workbook of ${rows} employees (shared strings)`, (path) => {
    const csv = employees(path);
    execFileSync(toWorkbook, ['--shared', csv, path + '.xlsx']);
    rmSync(csv);
    return path + '.xlsx';
  });
}
add(`CSV of ${rows} employees`, employees);

const server = await serveSite(site);
const browser = await launchBrowser();
try {
  const cdp = await browser.newBrowserCDPSession();
  let worst = 0;
  for (const [i, { name, make }] of lists.entries()) {
    const list = make(join(work, `list-${i}`));
    const page = await pagePeak(browser, server.origin, cdp, list);
    worst = Math.max(worst, page.above);
    console.log(`${name}, ${mb(statSync(list).size)}: page ${page.time.toFixed(1)} s, renderer idle ` +
                `${mb(page.idle)}, peak ${mb(page.above)} above it` + (haveCommand ? `, ${command(list)}` : ''));
    rmSync(list);
  }
  console.log(`the page's worst: ${mb(worst)} above the idle view (goal: at most ${mb(kGoal)})`);
} finally {
  await browser.close();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
}
