// The page around the program: starts a run of the module (compiled once, a fresh
// instance for each run, as a new process is), shows that a run has ended and offers
// a new one, and installs the service worker that keeps the site for offline use.
'use strict';
(function () {
  const ended = document.getElementById('ended');
  const restart = document.getElementById('restart');
  let compiled = null;

  function compile() {
    if (!compiled) {
      const bytes = () => fetch('Talvesk.wasm', {credentials: 'same-origin'});
      // Streaming needs the server to say application/wasm; any other gets the bytes.
      compiled = WebAssembly.compileStreaming(bytes())
          .catch(() => bytes().then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
    }
    return compiled;
  }

  function start() {
    ended.hidden = true;
    document.documentElement.dataset.state = 'loading';
    createTalvesk({
      instantiateWasm(imports, receive) {
        compile().then((module) => WebAssembly.instantiate(module, imports))
            .then((instance) => receive(instance));
        return {};
      },
    });
  }

  window.addEventListener('talvesk:ended', () => {
    ended.hidden = false;
    restart.focus();
  });
  restart.addEventListener('click', start);

  // The module compiles at once, but the first run starts only once every script
  // of the page has run (this one is deferred, as they are: the document is then
  // parsed but its DOMContentLoaded still to come). The scripts after this one
  // listen for the run's first messages, and a slow network may bring them after
  // the module.
  compile();
  document.addEventListener('DOMContentLoaded', start, {once: true});

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(() => {});
})();
