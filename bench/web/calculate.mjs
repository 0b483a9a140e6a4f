// One press of the best plan's 计算 in the page against the floor: the same 25
// result-field texts set straight from JavaScript. Both are timed in the page by
// its own clock, each up to a layout of the new texts: the press from the click
// (a real one through the browser's input; timed from the click event, as the
// driver's separate mouse-down and mouse-up messages are not the page's time) to
// the write after which every result field holds its text, the floor from its
// first write to its last. Between presses the floor puts another income's results back, so
// that each press changes the fields. Prints the medians and their ratio (goal: at most 2).
//   TALVESK_WEB_CASES=build-web/tests/web/cases.json node bench/web/calculate.mjs [SITE] [RUNS]
import { join } from 'node:path';
import { launchBrowser } from '../../tests/web/lib/browser.mjs';
import { serveSite } from '../../tests/web/lib/site_server.mjs';
import { TalveskPage, controlSelector } from '../../tests/web/lib/talvesk_page.mjs';
import { ids, planCases } from '../../tests/web/lib/tables.mjs';
import { median } from './statistics.mjs';

const site = process.argv[2] ?? process.env.TALVESK_SITE ?? join(import.meta.dirname, '..', '..', 'build-web', 'site');
const runs = Number(process.argv[3] ?? 20);
const kWages = ['5000', '6000'];

// Runs in the page before its own scripts. Every write of an input's value is
// watched: window.__timePress(selectors, texts) resolves with the time from the
// next click to the write after which every selected field holds its text;
// window.__timeFloor(selectors, texts) sets them itself and resolves with that time.
const kWatchWrites = () => {
  const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
  let watch = null;
  Object.defineProperty(HTMLInputElement.prototype, 'value', {
    ...value,
    set(text) {
      value.set.call(this, text);
      if (watch && watch.started !== null && watch.fields.every((f, i) => value.get.call(f) === watch.texts[i])) {
        void document.body.offsetHeight;  // the layout that shows the new texts
        const done = watch;
        watch = null;
        done.resolve(performance.now() - done.started);
      }
    },
  });
  addEventListener('click', () => watch && watch.started === null && (watch.started = performance.now()), true);
  const arm = (selectors, texts, started) =>
    new Promise((resolve, reject) => {
      watch = { fields: selectors.map((s) => document.querySelector(s)), texts, started, resolve };
      setTimeout(() => reject(new Error('the fields did not show the results')), 5000);
    });
  window.__timePress = (selectors, texts) => arm(selectors, texts, null);
  window.__timeFloor = (selectors, texts) => {
    const fields = selectors.map((s) => document.querySelector(s));
    const timed = arm(selectors, texts, performance.now());
    fields.forEach((field, i) => (field.value = texts[i]));
    return timed;
  };
};

const browser = await launchBrowser();
// Cross-origin isolated, so that the page's clock reads to a few microseconds
// instead of a tenth of a millisecond (the page loads nothing from elsewhere).
const server = await serveSite(site, {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
});
try {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  await context.addInitScript(kWatchWrites);
  const talvesk = new TalveskPage(await context.newPage());
  talvesk.context = context;
  await talvesk.page.goto(server.origin + '/');
  await talvesk.waitReady();
  if (!(await talvesk.page.evaluate(() => crossOriginIsolated))) throw new Error('the page is not cross-origin isolated');

  // The result fields: every edit that is not an entry, and their texts after a
  // best plan for each of the two wages.
  const results = await talvesk.page.evaluate(
    ([dialogId, entries]) =>
      [...document.querySelectorAll(`.window[data-template-id="${dialogId}"] .client input[data-control-id]`)]
        .map((e) => Number(e.dataset.controlId))
        .filter((id) => !entries.includes(id)),
    [ids.IDD_PAYPLAN_DIALOG, planCases.entryControls],
  );
  const selectors = results.map(controlSelector);
  const texts = [];
  for (const wages of kWages) {
    await talvesk.typeInto(ids.IDC_WAGES, wages);
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.page.waitForFunction((s) => document.querySelector(s).value !== '', selectors[0]);
    texts.push(await talvesk.texts(results));
  }
  if (texts[0].every((t, i) => t === texts[1][i])) throw new Error('the two wages give the same results');

  // The fields show the second wages' results: each press of the first wages'
  // plan rewrites them, and each floor writes the second's back for the next.
  await talvesk.typeInto(ids.IDC_WAGES, kWages[0]);
  const press = [], floor = [];
  for (let i = 0; i < runs; ++i) {
    const timed = talvesk.page.evaluate(([s, t]) => window.__timePress(s, t), [selectors, texts[0]]);
    await talvesk.control(ids.IDC_CALC_BEST).click();
    press.push(await timed);
    floor.push(await talvesk.page.evaluate(([s, t]) => window.__timeFloor(s, t), [selectors, texts[1]]));
  }
  const p = median(press), f = median(floor);
  console.log(`one press of 计算 against setting the ${results.length} result texts from JavaScript, median of ${runs}:`);
  console.log(`  the press: ${p.toFixed(3)} ms  (from ${Math.min(...press).toFixed(3)} to ${Math.max(...press).toFixed(3)})`);
  console.log(`  the floor: ${f.toFixed(3)} ms  (from ${Math.min(...floor).toFixed(3)} to ${Math.max(...floor).toFixed(3)})`);
  console.log(`  ratio: ${(p / f).toFixed(2)} (goal: at most 2)`);
} finally {
  await browser.close();
  await server.stop();
}
