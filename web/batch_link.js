// The way to 批量计算: the view is the page's #batch, its code (batch/) not part
// of the calculator's load. Once the calculator runs and the page is idle, the
// service worker is asked to keep that code (it fetches what it has not kept), so
// that one visit online is enough to open the view offline later. Where the code
// cannot be had (offline before it was ever kept), the view says so and its form
// is disabled: the view's script tells of its worker's files by the event
// batch:unavailable on #batch.
'use strict';
(function () {
  const view = document.getElementById('batch');
  const calculator = [document.getElementById('desktop'), document.getElementById('year')];
  const kUnavailable = '批量计算的程序文件尚未存入本机，现在也无法从网站取得，所以不能使用。' +
                       '联网时打开本页一次，此后离线也能使用。';
  let loaded = false;

  function unavailable() {
    view.dataset.run = 'unavailable';
    for (const id of ['batch-file', 'batch-keep-going', 'batch-format', 'batch-safe-csv'])
      document.getElementById(id).disabled = true;
    for (const id of ['batch-progress', 'batch-cancel']) document.getElementById(id).hidden = true;
    document.getElementById('batch-status').textContent = kUnavailable;
  }
  view.addEventListener('batch:unavailable', unavailable);

  function show() {
    const batch = location.hash === '#batch';
    view.hidden = !batch;
    for (const part of calculator) part.hidden = batch;
    if (batch && !loaded) {
      loaded = true;
      const script = document.createElement('script');
      script.src = 'batch/batch_view.js';
      script.onerror = unavailable;
      document.head.append(script);
    }
  }
  window.addEventListener('hashchange', show);
  show();

  // Asks the service worker to keep the view's files: once the calculator runs
  // and the page is idle, and again when a new version's worker takes the page
  // over (its cache is a new one).
  function keep() {
    navigator.serviceWorker.ready.then((registration) => registration.active?.postMessage('keep-lazy'));
  }
  if ('serviceWorker' in navigator) {
    const idle = window.requestIdleCallback ?? ((then) => setTimeout(then, 1000));
    window.addEventListener('talvesk:updated', () => idle(() => {
      keep();
      navigator.serviceWorker.addEventListener('controllerchange', keep);
    }), { once: true });
  }
})();
