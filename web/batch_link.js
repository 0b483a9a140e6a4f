// The way to 批量计算: the view is the page's #batch, its code (batch/) fetched
// only when it is first opened, so that the calculator's first visit carries none
// of it.
'use strict';
(function () {
  const view = document.getElementById('batch');
  const calculator = [document.getElementById('desktop'), document.getElementById('year')];
  let loaded = false;

  function show() {
    const batch = location.hash === '#batch';
    view.hidden = !batch;
    for (const part of calculator) part.hidden = batch;
    if (batch && !loaded) {
      loaded = true;
      const script = document.createElement('script');
      script.src = 'batch/batch_view.js';
      document.head.append(script);
    }
  }
  window.addEventListener('hashchange', show);
  show();
})();
