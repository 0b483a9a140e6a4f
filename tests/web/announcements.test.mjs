// What a screen reader hears as the window is used, through Chromium's
// accessibility tree: after each command a polite status line says which fields
// changed and what they now show, group and row said once as a person reads a
// grid; the fields the program has written are described as results and stay
// editable; a message box is an alert dialog that says its text.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { ids, windowCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

// The accessibility tree's nodes, as Chromium gives them to assistive tools.
async function accessibleNodes(talvesk) {
  const cdp = await talvesk.context.newCDPSession(talvesk.page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value,
    name: n.name?.value ?? '',
    description: n.description?.value ?? '',
    properties: Object.fromEntries((n.properties ?? []).map((p) => [p.name, p.value.value])),
  }));
}

// The window's status line, once it says `expected`.
async function expectStatus(talvesk, expected) {
  const status = talvesk.window().getByRole('status');
  await talvesk.page
    .waitForFunction((s) => document.querySelector('.window[data-template-id="102"] [role="status"]')?.textContent === s,
                     expected, { timeout: 30000 })
    .catch(() => {});
  assert.equal(await status.textContent(), expected);
}

// Resolves once the page has handled its next message.
const nextUpdate = (page) => page.evaluate(() => new Promise((r) => addEventListener('talvesk:updated', () => r(), { once: true })));

const kBestPlanSaid =
  '生成最佳分配方案, 年薪, 税前收入：60000.00；扣税金额：3275.00；' +
  '年终奖, 税前收入：12000.00；扣税金额：1175.00；税率：10.00 %；抵扣数：25.00；' +
  '月薪, 税前收入：4000.00；扣税金额：175.00；税率：10.00 %；抵扣数：25.00；' +
  '自定义分配方案, 年薪, 税前收入：60000.00。';
const kFirstCustomSaid =
  '自定义分配方案, 年薪, 扣税金额：3900.00；年终奖, 税前收入：0.00；扣税金额：0.00；税率：0.00 %；抵扣数：0.00；' +
  '月薪, 税前收入：5000.00；扣税金额：325.00；税率：15.00 %；抵扣数：125.00；此方案扣税比最佳方案多, 扣税金额：625.00。';

test('after each command a polite status line says what changed; a command that changes nothing says nothing', () =>
  withPage(site, async (talvesk) => {
    const status = talvesk.window().getByRole('status');
    assert.equal(await status.textContent(), '', 'nothing said as the window opens');
    const live = (await accessibleNodes(talvesk)).find((n) => n.role === 'status');
    assert.equal(live?.properties.live, 'polite');

    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await expectStatus(talvesk, kBestPlanSaid);

    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await expectStatus(talvesk, kFirstCustomSaid);

    // The same best plan again: no field changes, and the last line stays as it was.
    const line = await status.locator('p').elementHandle();
    const handled = nextUpdate(talvesk.page);
    await talvesk.press(ids.IDC_CALC_BEST);
    await handled;
    assert.ok(await line.evaluate((p) => p.isConnected), 'no new line');
    assert.equal(await status.textContent(), kFirstCustomSaid);
  }));

test('a message box is an alert dialog that says its text; after it the zeros are said', () =>
  withPage(site, async (talvesk) => {
    await talvesk.click(ids.IDC_CALC_BEST);
    await talvesk.messageBox().waitFor();
    const alert = (await accessibleNodes(talvesk)).filter((n) => n.role === 'alertdialog');
    assert.equal(alert.length, 1, 'one alert dialog');
    assert.equal(alert[0].name, 'Talvesk');
    assert.equal(alert[0].description, windowCases.inputWrong);
    await talvesk.page.keyboard.press('Enter');
    await talvesk.messageBox().waitFor({ state: 'detached' });
    await expectStatus(talvesk,
      '生成最佳分配方案, 年薪, 税前收入：0.00；扣税金额：0.00；' +
      '年终奖, 税前收入：0.00；扣税金额：0.00；税率：0.00 %；抵扣数：0.00；' +
      '月薪, 税前收入：0.00；扣税金额：0.00；税率：0.00 %；抵扣数：0.00；' +
      '自定义分配方案, 年薪, 税前收入：0.00。');
  }));

test('the fields the program wrote are described as results and stay editable', () =>
  withPage(site, async (talvesk) => {
    const bestTax = '生成最佳分配方案, 年薪, 扣税金额';
    const field = async (name) => (await accessibleNodes(talvesk)).find((n) => n.role === 'textbox' && n.name === name);
    assert.equal((await field(bestTax)).description, '', 'no result before a command');
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts([ids.IDC_BEST_ANNUAL_TAX], ['3275.00']);
    const written = await field(bestTax);
    assert.equal(written.description, '计算结果');
    assert.notEqual(written.properties.readonly, true, 'not read-only');
    assert.equal((await field('输入详细薪酬, 工资总额<工薪>/月')).description, '', 'an entry field is no result');
    // Typed over, it is the figure the custom plan measures itself against.
    await talvesk.typeInto(ids.IDC_BEST_ANNUAL_TAX, '3000');
    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await talvesk.expectTexts([ids.IDC_CUSTOM_ANNUAL_TAX, ids.IDC_EXTRA_TAX], ['3900.00', '900.00']);
  }));
