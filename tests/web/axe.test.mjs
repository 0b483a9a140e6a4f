// axe-core (npm), put into the page by the test through the browser's own debugging
// channel, so that the page's Content-Security-Policy stays as users get it: no
// WCAG 2.2 A or AA rule and no best practice broken, on the calculator view at a
// desk and on a phone and on 批量计算 (before a list and after one, with its
// tables of plans, problems and figures), but one: the contrast of the window's red
// hint on its grey, which is the window's own colouring.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { openBatch, plan } from './lib/batch_view.mjs';
import { ids } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const kAxe = readFileSync(join(process.env.TALVESK_NODE_MODULES, 'axe-core', 'axe.min.js'), 'utf8');
const kRules = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice'];
const kHint = `[data-control-id="${ids.IDC_HINT}"]`;

// Each broken rule with the elements that break it, less the hint's contrast.
async function violations(page) {
  await page.evaluate(kAxe);
  const found = await page.evaluate((tags) => axe.run(document, { runOnly: { type: 'tag', values: tags } }), kRules);
  return found.violations
    .map((v) => ({ rule: v.id, at: v.nodes.map((n) => n.target.join(' ')).filter((at) => !(v.id === 'color-contrast' && at.endsWith(kHint))) }))
    .filter((v) => v.at.length);
}

const kDesk = { viewport: { width: 1280, height: 800 } };
const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

for (const [name, options] of [['at 1280 × 800', kDesk], ['on a 390 × 844 phone', kPhone]]) {
  test(`the calculator with both plans and the picture ${name}`, () =>
    withPage(site, async (talvesk) => {
      await talvesk.showBothPlans();
      assert.deepEqual(await violations(talvesk.page), []);
    }, options));

  test(`批量计算 ${name}`, () =>
    withPage(site, async (talvesk) => {
      await talvesk.page.getByRole('link', { name: '批量计算' }).click();
      await talvesk.page.locator('#batch[data-run="idle"]').waitFor();
      assert.deepEqual(await violations(talvesk.page), []);
    }, options));

  test(`批量计算 after a list with bad rows kept going ${name}`, async () => {
    const talvesk = await openBatch(site, options);
    try {
      const list = Buffer.from('工号,姓名,工资总额<工薪>/月,自定义年终奖\nT1,甲,5000,20000\nT2,乙,5k,\n');
      await plan(talvesk.page, 'list.csv', list, { keepGoing: true });
      await talvesk.page.locator('#batch-problems-part').waitFor();
      assert.deepEqual(await violations(talvesk.page), []);
      assert.deepEqual(talvesk.failures, []);
    } finally {
      await talvesk.close();
    }
  });
}
