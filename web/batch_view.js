// 批量计算: what a list must hold (the columns of the module's own table, as
// --help lists them) and the sample list to download (written by the module);
// a staff list chosen or dropped is planned in a worker (batch_worker.js)
// by the batch planner's own run, its problems shown in the command's words as
// they come and its summary at its end, with a progress bar and a cancel
// button; after the run, tables of its figures (the counts and the year's tax
// totalled), of the plans' first rows and of the first problems; the plans are
// offered as a download once the run may keep them. Every figure and text is
// the module's: the view only puts them into cells. The worker and its module are loaded when the view
// opens, so that nothing is fetched once a list is chosen: the list never leaves
// the page.
//
// The view's state is #batch's data-run: "loading" until the worker is ready,
// then "idle", "running" while a list is planned, "ended" after a run (planned,
// refused or cancelled); "unavailable" when the worker's files could not be
// had (batch_link.js then says so and disables the form).
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const view = $('batch');
  const chooser = $('batch-file');
  const keepGoing = $('batch-keep-going');
  const format = $('batch-format');
  const safeCsv = $('batch-safe-csv');
  const progress = $('batch-progress');
  const cancel = $('batch-cancel');
  const status = $('batch-status');
  const download = $('batch-download');
  const messages = $('batch-messages');
  const report = $('batch-report');
  const problemsPart = $('batch-problems-part');
  const problemRows = $('batch-problems').tBodies[0];
  const problemsMore = $('batch-problems-more');
  let worker = null;
  let ready = null;  // resolves once the worker has its module
  let plansName = '';
  let url = null;

  function startWorker() {
    worker = new Worker('batch/batch_worker.js');
    let loaded;
    let isReady = false;
    ready = new Promise((resolve) => (loaded = resolve));
    const unavailable = () => view.dispatchEvent(new Event('batch:unavailable'));
    worker.onmessage = ({ data }) => {
      if (data.kind === 'ready') {
        isReady = true;
        showColumns(data.columns);
        loaded();
      } else if (data.kind === 'unavailable') unavailable();
      else if (data.kind === 'sample') offerSample(data);
      else if (data.kind === 'progress') progress.value = data.total ? data.done / data.total : 1;
      else if (data.kind === 'problem') problem(data.problem);
      else if (data.kind === 'end') end(data);
    };
    // Before it is ready, the worker's own script was not to be had.
    worker.onerror = () => (isReady ? ended('计算失败。') : unavailable());
  }

  // A table row of `cells` (texts), the i-th a heading of its row or column
  // where scope(i) says 'row' or 'col'.
  function row(cells, scope = () => null) {
    const tr = document.createElement('tr');
    cells.forEach((text, i) => {
      const cell = document.createElement(scope(i) ? 'th' : 'td');
      if (scope(i)) cell.scope = scope(i);
      cell.textContent = text;
      tr.append(cell);
    });
    return tr;
  }

  function showColumns(columns) {
    const rows = $('batch-columns').tBodies[0];
    if (rows.rows.length) return;  // a worker started again after a cancel
    const byKey = (i) => (i === 0 ? 'row' : null);
    for (const { key, label, custom } of columns)
      rows.append(row([key, label, custom ? '自定义分配方案（可选）' : '工资项目'], byKey));
  }

  // The sample lists, once written, as links to download.
  function offerSample({ format, list }) {
    const link = $(`batch-sample-${format}`);
    if (link.href) return;
    link.href = URL.createObjectURL(list);
    $('batch-samples').hidden = !$('batch-sample-csv').href || !$('batch-sample-xlsx').href;
  }

  // The problems shown in the table; beyond them only counted.
  const kShownProblems = 100;
  function problem(found) {
    messages.append(found.text + '\n');
    if (problemRows.rows.length >= kShownProblems) return;
    const place = found.cell || (found.line > 0 ? `第 ${found.line} 行` : '');
    problemRows.append(row([place, found.column, found.text]));
    problemsPart.hidden = false;
  }

  // The run's figures, and the plans' first rows where plans were kept.
  function showReport(result, kept) {
    const { counts, totals, firstRows } = result;
    const summary = $('batch-summary').tBodies[0];
    summary.replaceChildren(...[
      ['名单中的行', String(counts.rows)],
      ['已计算的行', String(counts.planned)],
      ['有问题的行', String(counts.bad)],
      ['最佳方案全年扣税合计', totals.bestTax],
      [`自定义方案全年扣税合计（${totals.customPlans} 行）`, totals.customTax],
      ['自定义方案比最佳方案多扣的税', totals.extraTax],
    ].map((cells) => row(cells, (i) => (i === 0 ? 'row' : null))));
    const plans = $('batch-plans');
    const shown = kept ? firstRows.rows : [];
    plans.tHead.replaceChildren(row(firstRows.header, () => 'col'));
    plans.tBodies[0].replaceChildren(...shown.map((cells) => row(cells)));
    $('batch-plans-title').textContent = shown.length < counts.rows ? `方案的前 ${shown.length} 行` : '方案';
    $('batch-plans-title').hidden = $('batch-plans-box').hidden = shown.length === 0;
    report.hidden = false;
  }

  // How many problems the table leaves out.
  function countRest(problems) {
    const rest = problems - problemRows.rows.length;
    problemsMore.hidden = rest <= 0;
    problemsMore.textContent = `另有 ${rest} 个问题未列出（共 ${problems} 个）。`;
  }

  function offer(blob) {
    if (url) URL.revokeObjectURL(url);
    url = blob ? URL.createObjectURL(blob) : null;
    download.hidden = !blob;
    if (blob) {
      download.href = url;
      download.download = plansName;
      download.textContent = '下载方案 ' + plansName;
    } else {
      download.removeAttribute('href');
    }
  }

  function ended(text) {
    progress.hidden = true;
    cancel.hidden = true;
    chooser.disabled = false;
    status.textContent = text;
    view.dataset.run = 'ended';
  }

  function end({ status, plans, result }) {
    for (const line of result.summary) messages.append(line + '\n');
    if (result.read) showReport(result, plans !== null);
    countRest(result.counts.problems);
    offer(plans);
    ended(!plans ? '名单有误，未生成方案。' : status === 0 ? '计算完成。' : '计算完成，有误的行已在状态列标出。');
  }

  // The plans' name: the list's, "-方案" before its ending, as CSV or a workbook.
  const nameOfPlans = (name, xlsx) => name.replace(/\.[^.]*$/, '') + (xlsx ? '-方案.xlsx' : '-方案.csv');

  function plan(file) {
    offer(null);
    messages.textContent = '';
    report.hidden = true;
    problemsPart.hidden = true;
    problemsMore.hidden = true;
    problemRows.replaceChildren();
    const xlsx = format.value === 'xlsx';
    plansName = nameOfPlans(file.name, xlsx);
    progress.value = 0;
    progress.hidden = false;
    cancel.hidden = false;
    chooser.disabled = true;
    status.textContent = '正在计算 ' + file.name + ' …';
    view.dataset.run = 'running';
    ready.then(() => worker.postMessage({ file, outputName: plansName, keepGoing: keepGoing.checked,
                                          safeCsv: safeCsv.checked, xlsx }));
  }

  chooser.addEventListener('change', () => {
    if (chooser.files.length) plan(chooser.files[0]);
    chooser.value = '';
  });
  // Cancelling ends the worker wherever it is; a new one waits for the next list.
  cancel.addEventListener('click', () => {
    worker.terminate();
    ended('已取消。');
    startWorker();
  });
  view.addEventListener('dragover', (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  view.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file && view.dataset.run !== 'running' && view.dataset.run !== 'unavailable') plan(file);
  });

  // Formula protection is for CSV: a workbook's cells are text already.
  const showFormat = () => (safeCsv.disabled = format.value !== 'csv' || view.dataset.run === 'unavailable');
  format.addEventListener('change', showFormat);

  view.dataset.run = 'loading';
  startWorker();
  ready.then(() => {
    for (const sample of ['csv', 'xlsx']) worker.postMessage({ sample });
    if (view.dataset.run === 'loading') view.dataset.run = 'idle';
  });
})();
