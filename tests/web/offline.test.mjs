// No figure leaves the page and the page needs no server once visited: every
// request goes to the page's own origin, none is made while the window is used,
// the page's policy allows its own origin only, and after a first visit the
// page loads and calculates with the server gone (stopped, not a browser's
// offline switch, which a service worker's fetches do not honour).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, TalveskPage, waitViewKept } from './lib/talvesk_page.mjs';
import { ids, windowCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

// Uses every part of the window: both plans, the notes, the About box, F1.
async function useEverything(talvesk) {
  await talvesk.typeInto(ids.IDC_WAGES, '5000');
  await talvesk.press(ids.IDC_CALC_BEST);
  await talvesk.press(ids.IDC_CALC_CUSTOM);
  await talvesk.expectTexts(windowCases.customGridIds, windowCases.wages5000FirstCustom, 'the custom plan');
  for (const open of [() => talvesk.click(ids.IDC_CALC_NOTES), () => talvesk.page.keyboard.press('F1')]) {
    await open();
    await talvesk.messageBox().waitFor();
    await talvesk.page.keyboard.press('Enter');
    await talvesk.messageBox().waitFor({ state: 'detached' });
  }
  await talvesk.page.keyboard.press('Shift+F10');
  await talvesk.menuItem(windowCases.aboutEntry).click();
  await talvesk.aboutBox().waitFor();
  await talvesk.page.keyboard.press('Escape');
  await talvesk.aboutBox().waitFor({ state: 'detached' });
}

// A visitor's load takes in, where a service worker keeps the site, its
// fetching of the 批量计算 view's files in the background once the calculator runs.
const kVisitors = [
  { name: 'without a service worker', serviceWorkers: 'block' },
  { name: 'whose service worker keeps the site', serviceWorkers: 'allow', loaded: waitViewKept },
];

for (const visitor of kVisitors) {
  test(`the page's own origin only, and no request while the window is used (a visitor ${visitor.name})`, async () => {
    const context = await site.browser.newContext({ serviceWorkers: visitor.serviceWorkers });
    const seen = [];
    context.on('request', (request) => seen.push(request.url()));
    const page = await context.newPage();
    try {
      await page.goto(site.server.origin + '/', { waitUntil: 'load' });
      const talvesk = new TalveskPage(page);
      await talvesk.waitReady();
      await visitor.loaded?.(page);
      const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
      assert.match(policy, /default-src 'self'/);
      assert.match(policy, /'wasm-unsafe-eval'/);
      assert.doesNotMatch(policy, /'unsafe-eval'|'unsafe-inline'|\*/);
      const loaded = site.server.requests.length;
      assert.ok(loaded > 0, 'the page came from the server');
      await useEverything(talvesk);
      assert.deepEqual(site.requestsSince(loaded), [], 'no request after the load');
      assert.deepEqual(seen.filter((url) => new URL(url).origin !== site.server.origin), [], 'no other origin');
    } finally {
      await context.close();
    }
  });
}

test('after a first visit the page works with the server stopped', async () => {
  const context = await site.browser.newContext({ serviceWorkers: 'allow' });
  try {
    const first = await context.newPage();
    await first.goto(site.server.origin + '/');
    await new TalveskPage(first).waitReady();
    // The service worker has stored the site once it is active.
    await first.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await site.server.stop();
    const talvesk = new TalveskPage(await context.newPage());
    talvesk.context = context;
    await talvesk.page.goto(site.server.origin + '/');
    await talvesk.waitReady();
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts(windowCases.bestGridIds, windowCases.wages5000Best, 'the best plan offline');
    // The font came from the cache too.
    assert.ok(await talvesk.page.evaluate(() => [...document.fonts].some((f) => f.status === 'loaded')), 'the font loaded');
    await first.reload();
    await new TalveskPage(first).waitReady();
  } finally {
    await context.close();
  }
});
