// The picture of the year below the window: its text alternative names the best
// and the custom plan at the figures the window shows and the dead zones of the
// income; the drawing marks both plans and shades each zone, the custom plan's mark
// inside the zone its bonus lies in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage, TalveskPage } from './lib/talvesk_page.mjs';
import { ids } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

// Wages of 5000 a month: an income of 60000. Its tax falls from 3900 with no bonus
// to 3300 at a bonus of 6000, steps up by 275 just above it (the whole bonus at
// 10 %) and falls by 5 % of the bonus to 3275 at 12000 (the salary at 10 % too),
// the least tax, which holds to 24000. Above 6000 the tax is down to 3300 again
// only at 11500; above 24000 (the bonus at 15 %) it never is.
const kZones = [
  '年终奖多于 6000.00、少于 11500.00 时，税后收入比年终奖为 6000.00 时少。',
  '年终奖多于 24000.00 时（直到 60000.00），税后收入都比年终奖为 24000.00 时少。',
];

const year = (talvesk) => talvesk.page.locator('#year');
const item = (talvesk, kind) => year(talvesk).locator(`li[data-kind="${kind}"]`);

// Waits until the picture's sentences of `kind` are `expected`, then compares.
async function expectSentences(talvesk, kind, expected) {
  await talvesk.page
    .waitForFunction(
      ([kind, expected]) => {
        const found = [...document.querySelectorAll(`#year li[data-kind="${kind}"]`)].map((li) => li.textContent);
        return JSON.stringify(found) === JSON.stringify(expected);
      },
      [kind, expected],
      { timeout: 30000 },
    )
    .catch(() => {});
  assert.deepEqual(await item(talvesk, kind).allTextContents(), expected, `the ${kind} sentences`);
}

// The horizontal middle of an element's box on the page.
async function middle(locator) {
  const box = await locator.boundingBox();
  return box.x + box.width / 2;
}

test('before a best plan the picture only says how to get one', () =>
  withPage(site, async (talvesk) => {
    await year(talvesk).locator('#year-title').waitFor();
    assert.equal(await year(talvesk).locator('#year-title').textContent(),
                 '按最佳方案的“计算”后，这里画出全年扣税随年终奖的变化。');
    assert.equal(await year(talvesk).locator('svg').count(), 0, 'no drawing');
    assert.equal(await year(talvesk).locator('li').count(), 0, 'no marks or zones');
  }));

// A slow network may bring the picture's script after the program's module: the
// script is held here until the module has compiled, when the program could be
// running already, and the picture must still show once the script is in.
test('the picture shows when its script arrives after the module', async () => {
  const context = await site.browser.newContext({ serviceWorkers: 'block' });
  try {
    let compiled;
    const moduleCompiled = new Promise((resolve) => (compiled = resolve));
    await context.exposeFunction('talveskTestCompiled', () => compiled());
    await context.addInitScript(() => {
      for (const name of ['compile', 'compileStreaming']) {
        const original = WebAssembly[name];
        WebAssembly[name] = (...args) =>
          original.apply(WebAssembly, args).then((module) => (window.talveskTestCompiled(), module));
      }
    });
    await context.route('**/year_picture.js', async (route) => {
      await moduleCompiled;
      await route.continue();
    });
    const page = await context.newPage();
    const failures = [];
    page.on('pageerror', (error) => failures.push(error));
    await page.goto(site.server.origin + '/');
    const talvesk = new TalveskPage(page);
    await talvesk.waitReady();
    await page.locator('#year-title').waitFor();
    assert.equal(await page.locator('#year-title').textContent(),
                 '按最佳方案的“计算”后，这里画出全年扣税随年终奖的变化。');
    assert.deepEqual(failures, [], 'no script error');
  } finally {
    await context.close();
  }
});

test('the marks are the plans the window shows, the zones those of the income', () =>
  withPage(site, async (talvesk) => {
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts([ids.IDC_BEST_ANNUAL_INCOME, ids.IDC_BEST_BONUS, ids.IDC_BEST_ANNUAL_TAX],
                              ['60000.00', '12000.00', '3275.00']);
    await expectSentences(talvesk, 'best', ['最佳方案：年终奖 12000.00，全年扣税 3275.00。']);
    await expectSentences(talvesk, 'zone', kZones);
    assert.equal(await year(talvesk).locator('#year-title').textContent(),
                 '年薪 60000.00 时，全年扣税随年终奖的变化。');
    assert.equal(await item(talvesk, 'custom').count(), 0, 'no custom plan yet');

    await talvesk.typeInto(ids.IDC_CUSTOM_BONUS, '10000');
    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await talvesk.expectTexts([ids.IDC_CUSTOM_BONUS, ids.IDC_CUSTOM_ANNUAL_TAX], ['10000.00', '3375.00']);
    // 10000 lies in the first zone: the bonus at its start leaves more.
    await expectSentences(talvesk, 'custom',
                          ['自定义方案：年终奖 10000.00，全年扣税 3375.00；年终奖减到 6000.00 时，税后收入更多。']);

    const drawing = year(talvesk).locator('svg');
    const zones = drawing.locator('rect.zone');
    assert.equal(await zones.count(), kZones.length, 'a shaded box for each zone');
    assert.deepEqual(await zones.locator('title').allTextContents(), kZones, 'each box titled with its sentence');
    const best = drawing.locator('.mark.best circle');
    const custom = drawing.locator('.mark.custom circle');
    const first = await zones.first().boundingBox();
    const customX = await middle(custom);
    assert.ok(customX > first.x && customX < first.x + first.width, 'the custom mark in the first zone');
    assert.ok((await middle(best)) > first.x + first.width, 'the best mark beyond it');
    assert.ok((await middle(best)) < (await zones.nth(1).boundingBox()).x, 'and before the second');
  }));
