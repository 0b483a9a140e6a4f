// The batch view driven for the page's benchmarks: opened in a fresh context,
// a list planned from its choice to the plans offered, and the renderer's
// resident memory (the tab and its worker) sampled while it runs.
import { readFileSync } from 'node:fs';

export const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;

// The renderer processes' resident memory, in bytes, read from /proc.
export async function rendererBytes(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let total = 0;
  for (const { id, type } of processInfo) {
    if (type !== 'renderer') continue;
    const status = readFileSync(`/proc/${id}/status`, 'utf8');
    total += Number(/VmRSS:\s+(\d+) kB/.exec(status)[1]) * 1024;
  }
  return total;
}

// Opens the view in a fresh context, the plans' format chosen ('csv' or
// 'xlsx'); returns its page once the worker is ready.
export async function openView(browser, origin, format = 'csv') {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(origin + '/#batch');
  await page.locator('#batch[data-run="idle"]').waitFor();
  await page.locator('#batch-format').selectOption(format);
  return { context, page };
}

// Plans the list at `path` in the page; resolves to the seconds from its choice
// to the plans offered, both by the page's clock as they happen.
export async function planInPage(page, path) {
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
  if (!(await page.locator('#batch-download').isVisible())) throw new Error('no plans offered');
  return (ended - chosen) / 1000;
}

// Runs `run` while sampling the renderers' resident memory; resolves to what
// `run` resolves to and the peak seen, at least `floor`.
export async function withPeak(cdp, floor, run) {
  let peak = floor;
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      peak = Math.max(peak, await rendererBytes(cdp));
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  })();
  const result = await run();
  sampling = false;
  await sampler;
  return { result, peak };
}
