// 批量计算: a staff list chosen or dropped is planned in a worker (batch_worker.js)
// by the batch planner's own run, its problems shown in the command's words as
// they come and its summary at its end, with a progress bar and a cancel
// button; the plans are offered as a download once
// the run may keep them. The worker and its module are loaded when the view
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
  const progress = $('batch-progress');
  const cancel = $('batch-cancel');
  const status = $('batch-status');
  const download = $('batch-download');
  const messages = $('batch-messages');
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
        loaded();
      } else if (data.kind === 'unavailable') unavailable();
      else if (data.kind === 'progress') progress.value = data.total ? data.done / data.total : 1;
      else if (data.kind === 'problem') messages.append(data.problem.text + '\n');
      else if (data.kind === 'end') end(data);
    };
    // Before it is ready, the worker's own script was not to be had.
    worker.onerror = () => (isReady ? ended('计算失败。') : unavailable());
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
    offer(plans);
    ended(!plans ? '名单有误，未生成方案。' : status === 0 ? '计算完成。' : '计算完成，有误的行已在状态列标出。');
  }

  // The plans' name: the list's, "-方案" before its ending, as CSV or a workbook.
  const nameOfPlans = (name, xlsx) => name.replace(/\.[^.]*$/, '') + (xlsx ? '-方案.xlsx' : '-方案.csv');

  function plan(file) {
    offer(null);
    messages.textContent = '';
    const xlsx = format.value === 'xlsx';
    plansName = nameOfPlans(file.name, xlsx);
    progress.value = 0;
    progress.hidden = false;
    cancel.hidden = false;
    chooser.disabled = true;
    status.textContent = '正在计算 ' + file.name + ' …';
    view.dataset.run = 'running';
    ready.then(() => worker.postMessage({ file, outputName: plansName, keepGoing: keepGoing.checked, xlsx }));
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

  view.dataset.run = 'loading';
  startWorker();
  ready.then(() => {
    if (view.dataset.run === 'loading') view.dataset.run = 'idle';
  });
})();
