// 批量计算 as a payroll clerk meets it: the view opened from the page's link, a
// staff list chosen, the planner's messages read on the page and the plans
// downloaded. The plans are the command's own for the same list (the fixture
// the native tests pin), the messages the command's, the list named as chosen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startSite, TalveskPage, waitViewKept } from './lib/talvesk_page.mjs';
import { openBatch as openView, plan } from './lib/batch_view.mjs';
import { serveSite } from './lib/site_server.mjs';

const data = process.env.TALVESK_BATCH_DATA;
const staff = readFileSync(join(data, 'staff.csv'));
const staffPlans = readFileSync(join(data, 'staff_plans.csv'));
// A list as a Chinese spreadsheet saves "CSV": GB18030 without a mark, by glibc's iconv.
const toGb18030 = (utf8) => execFileSync('iconv', ['-f', 'UTF-8', '-t', 'GB18030'], { input: utf8.subarray(3) });
const staffGb18030 = toGb18030(staff);

// What the run of the shared list says of its columns and rows, and its plans.
const sharedList = {
  columns: '工资项目 wages（“工资总额<工薪>/月”，第4列）、housing_fund（“公积金/月”，第5列）、' +
    'social_security（“社保金/月”，第6列）、custom_monthly（“自定义月薪”，第7列）、custom_bonus（“自定义年终奖”，第8列）；' +
    '原样保留 “工号”（第1列）、“姓名”（第2列）、“部门”（第3列）',
  rows: '计算4行（其中“输入有误”1行，自定义方案被拒0行），有误0行',
  plans: staffPlans,
};
// The same for its currency-formatted cousin ("￥12,000.00", (500.00), ５０００元), as Excel saves it.
const staffForms = readFileSync(join(data, 'staff_excel_forms.csv'));
const formsList = {
  columns: '工资项目 wages（“工资总额<工薪>/月”，第4列）、office_remuneration（“机关酬金/月”，第5列）、' +
    'housing_fund（“公积金/月”，第6列）、social_security（“社保金/月”，第7列）、custom_bonus（“自定义年终奖”，第8列）；' +
    '原样保留 “工号”（第1列）、“姓名”（第2列）、“部门”（第3列）、“备注”（第9列）',
  rows: '计算4行（其中“输入有误”0行，自定义方案被拒0行），有误0行',
  plans: readFileSync(join(data, 'staff_excel_forms_plans.csv')),
};

const summary = (name, encoding, separators, where, list = sharedList) => [
  `talvesk-batch：读取 ${name}：${encoding} 编码，单元格以${separators}分隔`,
  `talvesk-batch：列：${list.columns}`,
  `talvesk-batch：行数：${list.rows}；${where}`,
];

const kMarkup = '<img src=x onerror=alert(1)>';
const badList = Buffer.from(`工号,姓名,工资总额<工薪>/月\nT1,甲,5000\nT2,乙,x\nT3,丙,${kMarkup}\n`);
const badMessages = (where, planned, bad) => [
  'bad.csv 第3行：列“工资总额<工薪>/月”：“x”不是金额',
  `bad.csv 第4行：列“工资总额<工薪>/月”：“${kMarkup}”不是金额`,
  'talvesk-batch：读取 bad.csv：UTF-8 编码，单元格以逗号分隔',
  'talvesk-batch：列：工资项目 wages（“工资总额<工薪>/月”，第3列）；原样保留 “工号”（第1列）、“姓名”（第2列）',
  `talvesk-batch：行数：计算${planned}行（其中“输入有误”0行，自定义方案被拒0行），有误${bad}行；${where}`,
];

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const openBatch = () => openView(site);

// The shared staff list in every encoding a spreadsheet saves, and its currency-formatted cousin.
const kGoodLists = [
  { name: 'UTF-8 with its mark', file: 'staff.csv', bytes: staff, encoding: 'UTF-8', separators: '逗号' },
  { name: 'GB18030 as a Chinese spreadsheet saves it', file: 'staff.csv', bytes: staffGb18030, encoding: 'GB18030',
    separators: '逗号' },
  { name: 'Unicode text (UTF-16, tabs)', file: 'staff.txt', bytes: readFileSync(join(data, 'staff_unicode.txt')),
    encoding: 'UTF-16LE', separators: '制表符' },
  // Its 备注 holds =1+2, which 防止公式 escapes: planned without it, as the command plans it.
  { name: 'currency-formatted cells, CSV UTF-8', file: 'staff.csv', bytes: staffForms, encoding: 'UTF-8',
    separators: '逗号', list: formsList, safeCsv: false },
  { name: 'currency-formatted cells, CSV (逗号分隔)', file: 'staff.csv', bytes: toGb18030(staffForms),
    encoding: 'GB18030', separators: '逗号', list: formsList, safeCsv: false },
];

for (const list of kGoodLists) {
  test(`a staff list in ${list.name}: the command's plans, byte for byte, and its summary`, async () => {
    const talvesk = await openBatch();
    try {
      const run = await plan(talvesk.page, list.file, list.bytes, { safeCsv: list.safeCsv });
      assert.deepEqual(run.messages,
        summary(list.file, list.encoding, list.separators, '已写入 staff-方案.csv', list.list));
      assert.equal(run.status, '计算完成。');
      assert.equal(run.plans?.name, 'staff-方案.csv');
      assert.ok(run.plans.bytes.equals((list.list ?? sharedList).plans), 'the plans are the command\'s');
      assert.deepEqual(talvesk.failures, []);
    } finally {
      await talvesk.close();
    }
  });
}

// Workbooks the command's tests plan to the same bytes (workbook_input_test):
// deflated, by the browser's own inflater in the page.
const kWorkbooks = [
  { name: 'of text cells', file: 'staff_text_cells.xlsx', plans: 'staff_plans.csv', sheet: '名单',
    rows: '计算4行（其中“输入有误”1行，自定义方案被拒0行），有误0行' },
  { name: 'of numbers, shared strings, a formula and dates', file: 'staff_workbook.xlsx',
    plans: 'staff_workbook_plans.csv', sheet: 'Sheet1',
    rows: '计算4行（其中“输入有误”1行，自定义方案被拒2行），有误0行' },
];

for (const book of kWorkbooks) {
  test(`a workbook ${book.name}: the command's plans, byte for byte, and its summary`, async () => {
    const talvesk = await openBatch();
    try {
      const run = await plan(talvesk.page, book.file, readFileSync(join(data, book.file)));
      const stem = book.file.replace(/\.xlsx$/, '');
      assert.equal(run.messages[0], `talvesk-batch：读取 ${book.file}：工作簿（XLSX），第一张工作表“${book.sheet}”`);
      assert.equal(run.messages.at(-1), `talvesk-batch：行数：${book.rows}；已写入 ${stem}-方案.csv`);
      assert.equal(run.plans?.name, `${stem}-方案.csv`);
      assert.ok(run.plans.bytes.equals(readFileSync(join(data, book.plans))), 'the plans are the command\'s');
      assert.deepEqual(talvesk.failures, []);
    } finally {
      await talvesk.close();
    }
  });
}

// A workbook of `rows` ([staff number, wages]) under the header 工号, wages,
// deflated by Python's zipfile; the cell `badCell` (its row's first) has a
// reference that is not one.
const kZipParts = `
import io, sys, zipfile
r = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
out = io.BytesIO()
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<Types/>')
    z.writestr('_rels/.rels', f'<Relationships><Relationship Id="rId1" Type="{r}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', f'<workbook xmlns:r="{r}"><sheets><sheet name="名单" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', f'<Relationships><Relationship Id="rId1" Type="{r}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', sys.stdin.buffer.read())
sys.stdout.buffer.write(out.getvalue())
`;
function longWorkbook(rows, badRow = 0) {
  const cells = (r, values) => values.map((value, c) => {
    const ref = r === badRow && c === 0 ? 'A-1' : `${'AB'[c]}${r}`;
    return typeof value === 'number' ? `<c r="${ref}"><v>${value}</v></c>`
                                     : `<c r="${ref}" t="inlineStr"><is><t>${value}</t></is></c>`;
  }).join('');
  const sheet = ['<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>',
    ...[['工号', 'wages'], ...rows].map((row, i) => `<row r="${i + 1}">${cells(i + 1, row)}</row>`),
    '</sheetData></worksheet>'].join('');
  return execFileSync('/usr/bin/python3', ['-c', kZipParts], { input: sheet, maxBuffer: 1 << 26 });
}

// The worker hands a deflated part to the browser's inflater in small slices of
// megabyte reads of the file, and stops both once the reader wants no more.
test('a long workbook read in many slices plans as the same list in CSV, and one bad deep inside ends at once', async () => {
  let seed = 1;
  const next = () => (seed = (seed * 48271) % 2147483647);
  const rows = Array.from({ length: 80000 }, () => [`T${next()}${next()}`, 3000 + (next() % 27000)]);
  const workbook = longWorkbook(rows);
  assert.ok(workbook.length > 1.5 * 1048576, `the sheet's stored bytes span several reads (${workbook.length})`);
  const csv = Buffer.from(['工号,wages', ...rows.map((row) => row.join(','))].join('\n') + '\n');
  const talvesk = await openBatch();
  try {
    const asCsv = await plan(talvesk.page, 'long.csv', csv);
    assert.equal(asCsv.status, '计算完成。');
    const asWorkbook = await plan(talvesk.page, 'long.xlsx', workbook);
    assert.equal(asWorkbook.messages.at(-1), 'talvesk-batch：行数：计算80000行（其中“输入有误”0行，自定义方案被拒0行），' +
      '有误0行；已写入 long-方案.csv');
    assert.ok(asWorkbook.plans?.bytes.equals(asCsv.plans.bytes), 'the workbook\'s plans are the CSV\'s');
    const refused = await plan(talvesk.page, 'bad.xlsx', longWorkbook(rows, 70000));
    assert.deepEqual(refused.messages, ['talvesk-batch：无法读取工作簿“bad.xlsx”：工作表“名单”，第70000行：“A-1”不是单元格地址']);
    assert.equal(refused.plans, null);
    const again = await plan(talvesk.page, 'staff.csv', staff);
    assert.ok(again.plans?.bytes.equals(staffPlans), 'the next list plans as ever');
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

test('a workbook\'s error value and date in a pay-item column refused by their cells, nothing offered', async () => {
  const talvesk = await openBatch();
  try {
    const run = await plan(talvesk.page, 'refused.xlsx', readFileSync(join(data, 'staff_refused_cells.xlsx')));
    assert.deepEqual(run.messages, [
      'refused.xlsx 第2行：单元格C2，列“工资总额”：错误值“#DIV/0!”，不是金额',
      'refused.xlsx 第3行：单元格C3，列“工资总额”：“2024-03-01”是日期，不是金额',
      'talvesk-batch：读取 refused.xlsx：工作簿（XLSX），第一张工作表“名单”',
      'talvesk-batch：列：工资项目 wages（“工资总额”，第3列）；原样保留 “姓名”（第1列）、“”（第2列）',
      'talvesk-batch：行数：计算1行（其中“输入有误”0行，自定义方案被拒0行），有误2行；未写出任何内容',
    ]);
    assert.equal(run.status, '名单有误，未生成方案。');
    assert.equal(run.plans, null, 'nothing to download');
    // A damaged archive is refused as the command refuses it: the sheet's
    // stored bytes overwritten do not inflate.
    const book = readFileSync(join(data, 'staff_workbook.xlsx'));
    const damaged = Buffer.from(book);
    const sheet = damaged.indexOf('xl/worksheets/sheet1.xml');  // in its local header
    damaged.fill(0xFF, sheet + 24 + 40, sheet + 24 + 80);
    const broken = await plan(talvesk.page, 'damaged.xlsx', damaged);
    assert.deepEqual(broken.messages, ['talvesk-batch：无法读取工作簿“damaged.xlsx”：' +
      'ZIP 压缩包已损坏（“xl/worksheets/sheet1.xml”无法解压）']);
    assert.equal(broken.plans, null);
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

// Compound files as the command's tests write them (compound_files.py): an
// .xls by xlwt, a workbook behind a password, each named as the command names
// it, with what to do, and nothing offered.
const compoundFiles = join(dirname(fileURLToPath(import.meta.url)), '..', 'batch', 'compound_files.py');
function compoundFile(kind, ...options) {
  const work = mkdtempSync(join(tmpdir(), 'talvesk-compound-'));
  try {
    execFileSync('/usr/bin/python3', [compoundFiles, kind, join(work, 'file'), ...options], { stdio: 'pipe' });
    return readFileSync(join(work, 'file'));
  } finally {
    rmSync(work, { recursive: true });
  }
}

test('an old binary workbook and one behind a password are named, with what to do, nothing offered', async () => {
  const talvesk = await openBatch();
  try {
    const cases = [
      { name: '工资表.xls', bytes: compoundFile('xls'),
        message: 'talvesk-batch：“工资表.xls”是 Excel 97-2003 工作簿（.xls），本程序不能读取：' +
          '请在电子表格中打开它，另存为 Excel 工作簿（.xlsx）或 CSV' },
      { name: '工资表.xlsx', bytes: compoundFile('encrypted', '--fillers', '9'),
        message: 'talvesk-batch：“工资表.xlsx”是设有密码的工作簿，本程序无法读取：' +
          '请在电子表格中打开它，去掉密码，保存后再给出' },
    ];
    for (const c of cases) {
      const run = await plan(talvesk.page, c.name, c.bytes);
      assert.deepEqual(run.messages, [c.message], c.name);
      assert.equal(run.status, '名单有误，未生成方案。', c.name);
      assert.equal(run.plans, null, c.name);
    }
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

// Workbooks openpyxl wrote, as many HR exports are: every formula without its
// value, the largest double written beyond it; and the same workbook with a
// stray end tag after its first row, deflated, which the page's inflater hands
// on in pieces of its own. The messages are the command's for the same files
// (workbook_input_test), word for word.
function openpyxlWorkbooks() {
  const work = mkdtempSync(join(tmpdir(), 'talvesk-openpyxl-'));
  try {
    execFileSync('/usr/bin/python3', ['-c', `
import openpyxl, zipfile
book = openpyxl.Workbook()
sheet = book.active
for row in [['工号', '姓名', 'wages', '备注'], [1, '张三', 5000, '=C2*2'], [2, '李四', '=C2+1', 'x'],
            [3, '王五', 1.7976931348623157e308, None], [4, '赵六', 6000, 1.7976931348623157e308]]:
    sheet.append(row)
book.save('openpyxl.xlsx')
with zipfile.ZipFile('openpyxl.xlsx') as source, zipfile.ZipFile('stray.xlsx', 'w', zipfile.ZIP_DEFLATED) as out:
    for name in source.namelist():
        content = source.read(name)
        if name == 'xl/worksheets/sheet1.xml':
            content = content.replace(b'</row>', b'</row></c>', 1)
        out.writestr(name, content)
`], { cwd: work });
    return { openpyxl: readFileSync(join(work, 'openpyxl.xlsx')), stray: readFileSync(join(work, 'stray.xlsx')) };
  } finally {
    rmSync(work, { recursive: true });
  }
}

test('a workbook openpyxl wrote: its formulas and largest double read as the command reads them', async () => {
  const books = openpyxlWorkbooks();
  const talvesk = await openBatch();
  try {
    const run = await plan(talvesk.page, 'openpyxl.xlsx', books.openpyxl, { keepGoing: true });
    assert.deepEqual(run.messages, [
      'openpyxl.xlsx 第3行：单元格C3，列“wages”：公式的值未保存（请在电子表格中保存工作簿）',
      'openpyxl.xlsx 第4行：单元格C4，列“wages”：“1.797693134862316e+308”金额过大',
      'talvesk-batch：读取 openpyxl.xlsx：工作簿（XLSX），第一张工作表“Sheet”',
      'talvesk-batch：列：工资项目 wages（第3列）；原样保留 “工号”（第1列）、“姓名”（第2列）、“备注”（第4列）',
      'talvesk-batch：有公式的值未保存：1个单元格原样保留为空（在电子表格中保存工作簿即可保留它们的值）',
      'talvesk-batch：行数：计算2行（其中“输入有误”0行，自定义方案被拒0行），有误2行；已写入 openpyxl-方案.csv',
    ]);
    assert.equal(run.plans?.name, 'openpyxl-方案.csv');
    const rows = run.plans.bytes.toString().split('\r\n');
    assert.ok(rows[1].startsWith('1,张三,5000,,60000.00,'), rows[1]);
    assert.ok(rows[4].startsWith('4,赵六,6000,1.797693134862316e+308,72000.00,'), rows[4]);
    const stray = await plan(talvesk.page, 'stray.xlsx', books.stray);
    assert.deepEqual(stray.messages, ['talvesk-batch：无法读取工作簿“stray.xlsx”：' +
      '“xl/worksheets/sheet1.xml”不是格式正确的 XML：结束标记“</c>”与开始标记“<sheetData>”不匹配']);
    assert.equal(stray.plans, null);
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

// Workbooks openpyxl wrote whose list is not on their first sheet (the
// command's tests plan the same, list_sheets_test): one whose notes (说明), a
// hidden and an empty sheet come before the list, which plans as the list
// saved as CSV; one no sheet of which names a pay item, told sheet by sheet.
const sheetsWorkbooks = join(dirname(fileURLToPath(import.meta.url)), '..', 'batch', 'sheets_workbooks.py');
test('a workbook whose first sheet is 说明 plans as its list in CSV; one with no list names each sheet', async () => {
  const work = mkdtempSync(join(tmpdir(), 'talvesk-sheets-'));
  const talvesk = await openBatch();
  try {
    execFileSync('/usr/bin/python3', [sheetsWorkbooks, work]);
    const csv = await plan(talvesk.page, '名单.csv', readFileSync(join(work, '名单.csv')));
    const run = await plan(talvesk.page, 'notes_first.xlsx', readFileSync(join(work, 'notes_first.xlsx')));
    assert.equal(run.status, csv.status);
    assert.ok(run.messages[0].includes('"名单"') || run.messages[0].includes('“名单”'), run.messages[0]);
    assert.ok(run.plans?.bytes.equals(csv.plans.bytes), 'the workbook\'s plans are its list\'s in CSV');
    const none = await plan(talvesk.page, 'no_list.xlsx', readFileSync(join(work, 'no_list.xlsx')));
    assert.equal(none.plans, null);
    assert.equal(none.messages.length, 4, none.messages.join('\n'));
    for (const [i, sheet] of ['说明', '名单', '空白'].entries())
      assert.ok(none.messages[i + 1].startsWith('no_list.xlsx：') && none.messages[i + 1].includes(sheet),
                none.messages[i + 1]);
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
    rmSync(work, { recursive: true });
  }
});

// The command's workbook for the shared list, which the native tests pin to the
// byte, read back beside the page's by openpyxl, cell by cell.
const compareWorkbooks = join(dirname(fileURLToPath(import.meta.url)), '..', 'batch', 'compare_workbooks.py');
function sameCells(workbook, reference) {
  const work = mkdtempSync(join(tmpdir(), 'talvesk-workbook-'));
  try {
    writeFileSync(join(work, 'page.xlsx'), workbook);
    execFileSync('/usr/bin/python3', [compareWorkbooks, '--exact', join(work, 'page.xlsx'), reference], { stdio: 'pipe' });
  } catch (error) {
    assert.fail(`the page's workbook differs from ${reference}:\n${error.stdout}${error.stderr}`);
  } finally {
    rmSync(work, { recursive: true });
  }
}

test('the shared staff list as a workbook: the command\'s cells, and a refused list offers none', async () => {
  const talvesk = await openBatch();
  try {
    const run = await plan(talvesk.page, 'staff.csv', staff, { format: 'xlsx' });
    assert.deepEqual(run.messages, summary('staff.csv', 'UTF-8', '逗号', '已写入 staff-方案.xlsx'));
    assert.equal(run.status, '计算完成。');
    assert.equal(run.plans?.name, 'staff-方案.xlsx');
    sameCells(run.plans.bytes, join(data, 'staff_plans.xlsx'));
    const refused = await plan(talvesk.page, 'bad.csv', badList, { format: 'xlsx' });
    assert.deepEqual(refused.messages, badMessages('未写出任何内容', 1, 2));
    assert.equal(refused.plans, null, 'nothing to download');
    const again = await plan(talvesk.page, 'staff.csv', staff, { format: 'xlsx' });
    sameCells(again.plans.bytes, join(data, 'staff_plans.xlsx'));
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

test('a list dropped onto the view is planned as a chosen one', async () => {
  const talvesk = await openBatch();
  const page = talvesk.page;
  try {
    const drop = await page.evaluateHandle((bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], 'staff.csv', { type: 'text/csv' }));
      return transfer;
    }, [...staff]);
    await page.locator('#batch').dispatchEvent('drop', { dataTransfer: drop });
    await page.locator('#batch[data-run="ended"]').waitFor();
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#batch-download').click()]);
    assert.ok(readFileSync(await download.path()).equals(staffPlans), 'the command\'s plans');
  } finally {
    await talvesk.close();
  }
});

test('bad cells listed as the command lists them, as text, and nothing offered unless kept going', async () => {
  const talvesk = await openBatch();
  try {
    const refused = await plan(talvesk.page, 'bad.csv', badList);
    assert.deepEqual(refused.messages, badMessages('未写出任何内容', 1, 2));
    assert.equal(refused.plans, null, 'nothing to download');
    assert.equal(await talvesk.page.locator('#batch img').count(), 0, 'the cell is not markup');
    const kept = await plan(talvesk.page, 'bad.csv', badList, { keepGoing: true });
    assert.deepEqual(kept.messages, badMessages('已写入 bad-方案.csv', 1, 2));
    assert.equal(kept.plans?.name, 'bad-方案.csv');
    assert.equal(kept.plans.bytes.toString('utf8').split('\r\n').length, 5, 'the header, three rows and the end');
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

// Sequences the browser's build's C library (and other decoders) read otherwise
// than glibc: vertical forms, ḿ, characters that left the private use area for
// their own code points (some beyond the BMP), and a four-byte form of one of
// them, which glibc refuses.
const kDiffering = ['A6D9', 'A6DA', 'A6EC', 'A6F3', 'A8BC', 'FE51', 'FE59', 'FE6C', 'FEA0', '8135F437'];
const kRefused = '82359037';

test('GB18030 read as glibc reads it where decoders differ', async () => {
  const gb = (text) => execFileSync('iconv', ['-f', 'UTF-8', '-t', 'GB18030'], { input: text });
  const rows = kDiffering.map((hex) => Buffer.concat([gb(`D${hex},`), Buffer.from(hex, 'hex'), gb(',5000\n')]));
  const list = Buffer.concat([gb('工号,姓名,工资总额<工薪>/月\n'), ...rows]);
  const linux = kDiffering.map((hex) => execFileSync('iconv', ['-f', 'GB18030', '-t', 'UTF-8'], { input: Buffer.from(hex, 'hex') }).toString());
  const refused = Buffer.concat([gb('工号,姓名,工资总额<工薪>/月\nD1,'), Buffer.from(kRefused, 'hex'), gb(',5000\n')]);
  const talvesk = await openBatch();
  try {
    const run = await plan(talvesk.page, 'gb.csv', list);
    assert.match(run.messages[0], /^talvesk-batch：读取 gb\.csv：GB18030 编码，/);
    const names = run.plans.bytes.toString('utf8').split('\r\n').slice(1, -1).map((row) => row.split(',')[1]);
    assert.deepEqual(names, linux);
    const bad = await plan(talvesk.page, 'refused.csv', refused);
    assert.equal(bad.messages[0], 'refused.csv 第2行：含有不是GB18030文本的字节');
    assert.equal(bad.plans, null);
  } finally {
    await talvesk.close();
  }
});

test('no request once the view is open: the list stays in the page', async () => {
  const talvesk = await openBatch();
  try {
    const loaded = site.server.requests.length;
    await plan(talvesk.page, 'staff.csv', staff);
    await plan(talvesk.page, 'bad.csv', badList);
    await plan(talvesk.page, 'staff.xlsx', readFileSync(join(data, 'staff_workbook.xlsx')));
    assert.deepEqual(site.requestsSince(loaded), [], 'no request after the load');
  } finally {
    await talvesk.close();
  }
});

test('cancel stops a long run at once, offers nothing, and the next list plans', async () => {
  const talvesk = await openBatch();
  const page = talvesk.page;
  try {
    const rows = Array.from({ length: 400000 }, (_, i) => `T${i},某,${5000 + (i % 5000)}`);
    const long = Buffer.from(['工号,姓名,工资总额<工薪>/月', ...rows, ''].join('\n'));
    await page.locator('#batch-file').setInputFiles({ name: 'long.csv', mimeType: 'text/csv', buffer: long });
    await page.waitForFunction(() => document.getElementById('batch-progress').value > 0);
    await page.getByRole('button', { name: '取消' }).click();
    assert.equal(await page.locator('#batch').getAttribute('data-run'), 'ended');
    assert.equal(await page.locator('#batch-status').textContent(), '已取消。');
    assert.equal(await page.locator('#batch-download').isVisible(), false);
    await page.locator('#batch[data-run="ended"]').waitFor();
    const next = await plan(page, 'staff.csv', staff);
    assert.ok(next.plans?.bytes.equals(staffPlans), 'the next list plans as ever');
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

test('one visit online is enough: the view\'s files kept in the background once the calculator runs, then planned offline', async () => {
  const server = await serveSite(process.env.TALVESK_SITE);
  const context = await site.browser.newContext({ serviceWorkers: 'allow' });
  try {
    // When the calculator's window first showed, by the clock the server's log keeps.
    await context.addInitScript(() =>
      addEventListener('talvesk:updated', () => (window.__runningAt ??= Date.now()), { once: true }));
    const first = await context.newPage();
    await first.goto(server.origin + '/');
    await new TalveskPage(first).waitReady();
    await waitViewKept(first);
    const runningAt = await first.evaluate(() => window.__runningAt);
    const inView = server.requests.filter((r) => r.path.startsWith('/batch/'));
    assert.ok(inView.length > 0, 'the view\'s files came from the server');
    assert.deepEqual(inView.filter((r) => r.at < runningAt), [], 'none before the calculator ran');
    assert.equal(await first.locator('#batch').isHidden(), true, 'the view was never opened');
    await server.stop();
    const page = await context.newPage();
    await page.goto(server.origin + '/#batch');
    await page.locator('#batch[data-run="idle"]').waitFor();
    const run = await plan(page, 'staff.csv', staff);
    assert.ok(run.plans?.bytes.equals(staffPlans), 'planned with the server gone');
  } finally {
    await context.close();
    await server.stop();
  }
});

// The view opened where its files cannot be had: offline before they were ever
// kept (no service worker here), or where one of them is missing (kept in part).
const kUnavailable = '批量计算的程序文件尚未存入本机，现在也无法从网站取得，所以不能使用。' +
                     '联网时打开本页一次，此后离线也能使用。';
const kMissingFiles = [
  { name: 'offline, none of them kept', missing: null },
  { name: 'its worker\'s script missing', missing: 'batch_worker.js' },
  { name: 'the module\'s loader missing', missing: 'talvesk-batch.js' },
  { name: 'the module missing', missing: 'talvesk-batch.wasm' },
];

for (const { name, missing } of kMissingFiles) {
  test(`the view's files not to be had (${name}): the form disabled, saying why`, async () => {
    const root = mkdtempSync(join(tmpdir(), 'talvesk-site-'));
    cpSync(process.env.TALVESK_SITE, root, { recursive: true });
    if (missing) rmSync(join(root, 'batch', missing));
    const server = await serveSite(root);
    const talvesk = await TalveskPage.open({ browser: site.browser, server });
    const page = talvesk.page;
    try {
      if (!missing) await server.stop();
      await page.getByRole('link', { name: '批量计算' }).click();
      await page.locator('#batch[data-run="unavailable"]').waitFor();
      assert.equal(await page.locator('#batch-status').textContent(), kUnavailable);
      for (const control of ['#batch-file', '#batch-keep-going', '#batch-format'])
        assert.equal(await page.locator(control).isDisabled(), true, `${control} disabled`);
      assert.deepEqual(talvesk.failures, []);
    } finally {
      await talvesk.close();
      await server.stop();
      rmSync(root, { recursive: true });
    }
  });
}
