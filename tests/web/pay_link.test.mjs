// A link that carries the month's pay items, as a user sends one: 复制链接 below
// the window copies an address whose fragment holds the entry fields' texts;
// opened afresh, the window opens empty as always, and the bar above it fills
// the same fields in, pressing nothing, so that 计算 gives the same plan.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { controlSelector, startSite, withPage, TalveskPage } from './lib/talvesk_page.mjs';
import { ids, planCases, windowCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const kEntries = planCases.entryControls;
// Texts as a user may type them: grouped digits, blanks, an exponent, a full-width
// figure (read as 0), and the characters a fragment must escape.
const kTyped = new Map([
  [ids.IDC_WAGES, '6,780.08'],
  [kEntries[1], ' 1e3'],
  [kEntries[4], '500'],
  [kEntries[7], '２００'],
  [kEntries[8], '100 #x&y=z+%'],
  [kEntries[9], '300'],
  [kEntries[10], '5.5'],
]);
const kClipboard = { permissions: ['clipboard-read', 'clipboard-write'] };

const entryTexts = (talvesk) => talvesk.texts(kEntries);
const allFieldsEmpty = (talvesk) =>
  talvesk.client().locator('input').evaluateAll((inputs) => inputs.every((i) => i.value === ''));
const fillButton = (talvesk) => talvesk.page.getByRole('button', { name: '填入链接中的数字', exact: true });
const copyButton = (talvesk) => talvesk.page.getByRole('button', { name: '复制链接', exact: true });

// Opens `address` in a fresh context: a new visitor.
async function openLink(address, contextOptions = {}) {
  const path = address.slice(site.server.origin.length);
  return TalveskPage.open(site, contextOptions, path);
}

test('a copied link opens the window empty; its bar fills the same fields, and 计算 gives the same plan', async () => {
  let link, typed, best;
  await withPage(site, async (talvesk) => {
    for (const [id, text] of kTyped) await talvesk.typeInto(id, text);
    typed = await entryTexts(talvesk);
    await talvesk.press(ids.IDC_CALC_BEST);
    // A custom plan too, whose memory the link does not carry.
    await talvesk.typeInto(ids.IDC_CUSTOM_BONUS, '12000');
    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await talvesk.page.waitForFunction((s) => document.querySelector(s).value !== '', controlSelector(ids.IDC_EXTRA_TAX));
    best = await talvesk.texts(planCases.bestControls);
    assert.equal(best[0], '90210.96', 'the best plan of the typed items');

    // By the keys: Tab from the window's last field reaches 复制链接.
    await talvesk.control(windowCases.tabOrder.at(-1)).focus();
    await talvesk.page.keyboard.press('Tab');
    assert.equal(await talvesk.page.evaluate(() => document.activeElement.textContent), '复制链接');
    await talvesk.page.keyboard.press('Enter');
    await talvesk.page.getByRole('status').filter({ hasText: '链接已复制' }).waitFor();
    link = await talvesk.page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link, talvesk.page.url(), 'the address shown is the one copied');
  }, kClipboard);

  // The fragment: its version and each typed field by its pay item's name, nothing else.
  const fragment = new URLSearchParams(new URL(link).hash.slice(1));
  assert.deepEqual([...fragment.keys()], ['pay', 'wages', 'corvish_allowance', 'housing_fund',
                                          'communication_subsidy', 'department_remuneration',
                                          'subsidy_per_month', 'subsidy_months']);
  assert.equal(fragment.get('pay'), '1');

  const talvesk = await openLink(link);  // waits for the focus in the first field
  try {
    assert.ok(await allFieldsEmpty(talvesk), 'every field empty');
    await fillButton(talvesk).waitFor();
    assert.ok(await talvesk.page.locator('#pay-link-offer').evaluate((bar) =>
      bar.getBoundingClientRect().bottom <= document.querySelector('#desktop .window').getBoundingClientRect().top),
    'the bar above the window');
    // By the keys: the bar's buttons lie just before the window.
    await talvesk.page.keyboard.press('Shift+Tab');
    await talvesk.page.keyboard.press('Shift+Tab');
    assert.equal(await talvesk.page.evaluate(() => document.activeElement.textContent), '填入链接中的数字');
    await talvesk.page.keyboard.press('Enter');
    await fillButton(talvesk).waitFor({ state: 'hidden' });
    assert.deepEqual(await entryTexts(talvesk), typed, 'the entry fields as typed');
    assert.equal(await talvesk.focusedId(), String(ids.IDC_WAGES), 'the focus back in the first field');
    assert.deepEqual(await talvesk.texts(planCases.bestControls), planCases.bestControls.map(() => ''), 'nothing pressed');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts(planCases.bestControls, best, 'the same best plan');
    assert.deepEqual(talvesk.failures, []);
  } finally {
    await talvesk.close();
  }
});

// Addresses written by hand: the format's first version is read, a later one
// (which this page cannot know) and the batch view's are not offered.
const kAddresses = [
  { hash: '#pay=1&wages=5000', offered: true },
  { hash: '#pay=1&wages=5000&future_item=7', offered: true },
  { hash: '#pay=2&wages=5000', offered: false },
  { hash: '#pay=1', offered: false },
  { hash: '#wages=5000', offered: false },
];
for (const { hash, offered } of kAddresses) {
  test(`the address ending in ${hash} ${offered ? 'offers' : 'offers no'} numbers`, async () => {
    const talvesk = await TalveskPage.open(site, {}, '/' + hash);
    try {
      assert.ok(await allFieldsEmpty(talvesk), 'every field empty');
      // The bar shows with the window, in the same message, or not at all.
      assert.equal(await fillButton(talvesk).isVisible(), offered);
      if (!offered) return;
      await fillButton(talvesk).click();
      await talvesk.press(ids.IDC_CALC_BEST);
      await talvesk.expectTexts(windowCases.bestGridIds, windowCases.wages5000Best, 'the best plan for wages 5000');
      assert.deepEqual(talvesk.failures, []);
    } finally {
      await talvesk.close();
    }
  });
}

test('where the page may not write the clipboard, the link is shown selected to copy by hand', () =>
  withPage(site, async (talvesk) => {
    await talvesk.page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
    });
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await copyButton(talvesk).click();
    const address = talvesk.page.getByRole('textbox', { name: '带有薪酬数字的链接' });
    await address.waitFor();
    assert.equal(await address.inputValue(), talvesk.page.url());
    assert.match(await address.inputValue(), /#pay=1&wages=5000$/);
    assert.ok(await address.evaluate((input) => document.activeElement === input &&
      input.selectionStart === 0 && input.selectionEnd === input.value.length), 'focused and selected');
    assert.match(await talvesk.page.locator('#pay-link-status').textContent(), /复制/);
  }));

test('on a 320 px phone the link\'s controls are named, at least 24 px square, their text at least 13 px', async () => {
  const talvesk = await TalveskPage.open(site, { viewport: { width: 320, height: 640 }, hasTouch: true, isMobile: true },
                                         '/#pay=1&wages=5000');
  try {
    const faults = [];
    for (const name of ['填入链接中的数字', '不填入', '复制链接']) {
      const button = talvesk.page.getByRole('button', { name, exact: true });
      const box = await button.boundingBox();
      const size = await button.evaluate((b) => parseFloat(getComputedStyle(b).fontSize));
      if (!box || box.width < 24 || box.height < 24 || size < 13 || box.x < 0 || box.x + box.width > 320)
        faults.push(`${name}: ${JSON.stringify(box)}, ${size} px`);
    }
    assert.deepEqual(faults, []);
    await talvesk.page.getByRole('button', { name: '不填入', exact: true }).tap();
    await fillButton(talvesk).waitFor({ state: 'hidden' });
    assert.ok(await allFieldsEmpty(talvesk), 'nothing filled in');
    assert.equal(await talvesk.focusedId(), String(ids.IDC_WAGES));
  } finally {
    await talvesk.close();
  }
});
