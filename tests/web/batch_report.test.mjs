// 批量计算 shows its work, held to talvesk-batch's for the same lists: what a
// list must hold (the columns --help lists), the sample lists (planned by the
// page and by the command without a problem), and after a run the plans' first
// rows, the problems and the run's figures, the rows' counts and the year's tax
// totalled equal to the command's plans (its workbook's totals row); formula
// protection on by default, so that the page's CSV is the command's with
// --safe-csv; the plans' table scrolling in its own box on a phone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startSite } from './lib/talvesk_page.mjs';
import { download, openBatch, plan } from './lib/batch_view.mjs';

const data = process.env.TALVESK_BATCH_DATA;
const command = process.env.TALVESK_BATCH_COMMAND;
const staff = readFileSync(join(data, 'staff.csv'));
// The shared list with cells a spreadsheet would run as formulas, passed through.
const staffWithFormulas = Buffer.concat([staff, Buffer.from('T005,=A1,@SUM(A1),4000,,,,\r\nT006,+x,-x,4500,,,,\r\n')]);

let site;
before(async () => {
  assert.ok(command, 'TALVESK_BATCH_COMMAND names the command the page is held to');
  site = await startSite();
});
after(() => site?.close());

// talvesk-batch run on `list` (its bytes) named `name` with `options`, in the
// C locale: its exit status, standard error, and the files it wrote (by the
// names given as `outputs`, relative to its folder) once it succeeded.
function runCommand(name, list, options, outputs = []) {
  const work = mkdtempSync(join(tmpdir(), 'talvesk-report-'));
  try {
    writeFileSync(join(work, name), list);
    const run = spawnSync(command, [...options, name], { cwd: work, env: { ...process.env, LC_ALL: 'C', LANG: 'C' } });
    const written = run.status === 0 ? outputs : [];
    const files = Object.fromEntries(written.map((file) => [file, readFileSync(join(work, file))]));
    return { status: run.status, stderr: run.stderr.toString(), files };
  } finally {
    rmSync(work, { recursive: true });
  }
}

// Rows of a CSV text as Python's csv module reads them.
const csvRows = (bytes) => JSON.parse(execFileSync('/usr/bin/python3', ['-c', `
import csv, io, json, sys
print(json.dumps(list(csv.reader(io.StringIO(sys.stdin.buffer.read().decode('utf-8-sig'), newline='')))))
`], { input: bytes }).toString());

// The plans workbook's totals row as openpyxl reads its saved values, by the
// headers of its columns, each to the cent as the window writes figures.
const workbookTotals = (bytes) => JSON.parse(execFileSync('/usr/bin/python3', ['-c', `
import io, json, sys, openpyxl
sheet = openpyxl.load_workbook(io.BytesIO(sys.stdin.buffer.read()), data_only=True).worksheets[0]
rows = list(sheet.iter_rows(values_only=True))
print(json.dumps({h: f'{v:.2f}' for h, v in zip(rows[0], rows[-1]) if isinstance(v, (int, float))}))
`], { input: bytes }).toString());

// The sample workbook as openpyxl reads it, beside the sample CSV: its sheet's
// name and whether every cell holds the CSV's (an amount as its number).
const sameSample = (workbook, csv) => JSON.parse(execFileSync('/usr/bin/python3', ['-c', `
import csv, io, json, sys, openpyxl
book = openpyxl.load_workbook(io.BytesIO(bytes.fromhex(sys.argv[1])))
texts = list(csv.reader(io.StringIO(bytes.fromhex(sys.argv[2]).decode('utf-8-sig'), newline='')))
cells = [['' if v is None else v for v in row] for row in book.worksheets[0].iter_rows(values_only=True)]
same = len(cells) == len(texts) and all(len(a) == len(b) and all(
    float(t) == v if isinstance(v, float) or isinstance(v, int) else t == v for v, t in zip(a, b))
    for a, b in zip(cells, texts))
print(json.dumps({'sheet': book.sheetnames[0], 'same': same, 'cells': cells}))
`, workbook.toString('hex'), csv.toString('hex')]).toString());

// The cells' texts of the table `selector`'s rows (in `part`: thead or tbody).
const tableTexts = (page, selector, part = 'tbody') =>
  page.locator(`${selector} ${part} tr`).evaluateAll((rows) => rows.map((r) => [...r.cells].map((c) => c.textContent)));

// The summary table as { heading: figure }.
async function summary(page) {
  return Object.fromEntries(await tableTexts(page, '#batch-summary'));
}

test('what a list must hold: the columns --help lists, in its order, key and label', async () => {
  const talvesk = await openBatch(site);
  try {
    const shown = await tableTexts(talvesk.page, '#batch-columns');
    const help = execFileSync(command, ['--help']).toString();
    const listed = help.split('\n').map((line) => line.match(/^ {2}([a-z_]+) +(\S.*)$/)).filter(Boolean)
      .map(([, key, label]) => [key, label]).filter(([key]) => shown.some(([k]) => k === key));
    assert.deepEqual(shown.map(([key, label]) => [key, label]), listed);
    assert.ok(shown.length >= 13, `every input column (${shown.length})`);
    assert.deepEqual(shown.filter(([, , kind]) => kind !== '工资项目').map(([key]) => key),
                     ['custom_monthly', 'custom_bonus']);
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

test('the sample lists, as CSV and as a workbook, plan without a problem in the page and in the command', async () => {
  const talvesk = await openBatch(site);
  const page = talvesk.page;
  try {
    const samples = {};
    for (const [link, name] of [['#batch-sample-csv', '示例名单.csv'], ['#batch-sample-xlsx', '示例名单.xlsx']]) {
      const sample = (samples[name] = await download(page, link));
      assert.equal(sample.name, name);
      const run = await plan(page, name, sample.bytes);
      assert.equal(run.status, '计算完成。', name);
      assert.equal(await page.locator('#batch-problems-part').isHidden(), true, `${name}: no problem shown`);
      const figures = await summary(page);
      assert.equal(figures['已计算的行'], '3', name);
      assert.equal(figures['有问题的行'], '0', name);
      const cli = runCommand(name, sample.bytes, ['--safe-csv', '-o', 'plans.csv'], ['plans.csv']);
      assert.equal(cli.status, 0, `${name}: ${cli.stderr}`);
      assert.ok(run.plans.bytes.equals(cli.files['plans.csv']), `${name}: the command's plans`);
    }
    const read = sameSample(samples['示例名单.xlsx'].bytes, samples['示例名单.csv'].bytes);
    assert.equal(read.sheet, '名单');
    assert.ok(read.same, `openpyxl reads the workbook as the CSV: ${JSON.stringify(read.cells)}`);
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

test('the shared staff list: its first rows and the run\'s figures as the command\'s, its CSV the command\'s ' +
     'with --safe-csv', async () => {
  const cli = runCommand('staff.csv', staffWithFormulas, ['--safe-csv', '-o', 'plans.csv'], ['plans.csv']);
  const book = runCommand('staff.csv', staffWithFormulas, ['--xlsx', 'plans.xlsx'], ['plans.xlsx']);
  const unsafe = runCommand('staff.csv', staffWithFormulas, ['-o', 'plans.csv'], ['plans.csv']);
  assert.equal(cli.status, 0, cli.stderr);
  const [, planned, bad] = cli.stderr.match(/rows: (\d+) planned .*, (\d+) bad/);
  const rows = csvRows(cli.files['plans.csv']);
  const totals = workbookTotals(book.files['plans.xlsx']);
  const talvesk = await openBatch(site);
  const page = talvesk.page;
  try {
    assert.equal(await page.locator('#batch-safe-csv').isChecked(), true, 'formula protection on by default');
    const run = await plan(page, 'staff.csv', staffWithFormulas);
    assert.ok(run.plans.bytes.equals(cli.files['plans.csv']), 'the command\'s plans with --safe-csv');
    assert.ok(!run.plans.bytes.equals(unsafe.files['plans.csv']), 'which differ from its plans without');
    assert.deepEqual((await tableTexts(page, '#batch-plans', 'thead'))[0], rows[0], 'the plans\' header');
    assert.deepEqual(await tableTexts(page, '#batch-plans'), rows.slice(1, 21), 'the first rows');
    // The totals row's columns by their Chinese names (the list's headers are Chinese).
    const best = '生成最佳分配方案 年薪 扣税金额', custom = '自定义分配方案 年薪 扣税金额', extra = '此方案扣税比最佳方案多';
    const figures = await summary(page);
    const customRows = rows.slice(1).filter((row) => row[rows[0].indexOf(custom)] !== '').length;
    assert.deepEqual(figures, {
      名单中的行: String(rows.length - 1),
      已计算的行: planned,
      有问题的行: bad,
      最佳方案全年扣税合计: totals[best],
      [`自定义方案全年扣税合计（${customRows} 行）`]: totals[custom],
      自定义方案比最佳方案多扣的税: totals[extra],
    });
    // Unticked, the command's plans without --safe-csv.
    const plain = await plan(page, 'staff.csv', staffWithFormulas, { safeCsv: false });
    assert.ok(plain.plans.bytes.equals(unsafe.files['plans.csv']), 'the command\'s plans without --safe-csv');
    // Not offered for a workbook, whose cells are text already.
    await page.locator('#batch-format').selectOption('xlsx');
    assert.equal(await page.locator('#batch-safe-csv').isDisabled(), true);
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

test('a long list: the first 20 rows of its plans shown, the first 100 problems listed and the rest counted', async () => {
  const rows = Array.from({ length: 160 }, (_, i) => `T${i},某,${i % 4 ? `${i}k` : 5000 + i}`);
  const list = Buffer.from(['工号,姓名,工资总额<工薪>/月', ...rows, ''].join('\n'));
  const talvesk = await openBatch(site);
  const page = talvesk.page;
  try {
    const run = await plan(page, 'long.csv', list, { keepGoing: true });
    const shown = await tableTexts(page, '#batch-problems');
    assert.equal(shown.length, 100);
    assert.deepEqual(shown[0], ['第 3 行', '工资总额<工薪>/月', run.messages[0]]);
    assert.deepEqual(shown.map((row) => row[2]), run.messages.slice(0, 100), 'the messages of the run');
    assert.equal(await page.locator('#batch-problems-more').textContent(), '另有 20 个问题未列出（共 120 个）。');
    const plansRows = await tableTexts(page, '#batch-plans');
    assert.deepEqual(plansRows, csvRows(run.plans.bytes).slice(1, 21));
    assert.equal(await page.locator('#batch-plans-title').textContent(), '方案的前 20 行');
    assert.equal((await summary(page))['有问题的行'], '120');
    // A workbook's problems by their cells.
    await plan(page, 'refused.xlsx', readFileSync(join(data, 'staff_refused_cells.xlsx')));
    assert.deepEqual((await tableTexts(page, '#batch-problems')).map((row) => row.slice(0, 2)),
                     [['C2', '工资总额'], ['C3', '工资总额']]);
    assert.equal(await page.locator('#batch-problems-more').isHidden(), true);
    assert.equal(await page.locator('#batch-plans-box').isHidden(), true, 'no plans kept, none shown');
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

test('on a 360 px phone the plans\' table scrolls in its own box and the page not sideways', async () => {
  const phone = { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
  const talvesk = await openBatch(site, phone);
  const page = talvesk.page;
  try {
    await plan(page, 'staff.csv', staff);
    const box = page.locator('#batch-plans-box');
    const before = await box.evaluate((e) => ({ scroll: e.scrollWidth, client: e.clientWidth,
                                                 right: e.getBoundingClientRect().right }));
    assert.ok(before.scroll > before.client, `the table is wider than its box (${before.scroll} > ${before.client})`);
    assert.ok(before.right <= 360, `the box within the page (${before.right})`);
    await box.hover();
    await page.mouse.wheel(300, 0);
    await page.waitForFunction(() => document.getElementById('batch-plans-box').scrollLeft > 0);
    const pageWidth = await page.evaluate(() => ({ scroll: document.documentElement.scrollWidth,
                                                  client: document.documentElement.clientWidth }));
    assert.ok(pageWidth.scroll <= pageWidth.client, `no sideways scroll (${pageWidth.scroll} > ${pageWidth.client})`);
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});
