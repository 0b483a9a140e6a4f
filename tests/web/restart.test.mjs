// The end of a run as on the desktop: Esc, Alt+F4, the close box and the window
// menu's 关闭 end it, the window goes and the page says so; starting again is a new run, with
// empty fields, the focus in the first and the custom plan's memory at zero.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { ids, windowCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const kEnds = [
  { name: 'Esc', end: (t) => t.page.keyboard.press('Escape') },
  { name: 'Alt+F4', end: (t) => t.page.keyboard.press('Alt+F4') },
  { name: 'the close box', end: (t) => t.titleBar().locator('.close-box').click() },
  {
    name: 'the window menu\'s 关闭',
    end: async (t) => {
      await t.page.keyboard.press('Shift+F10');
      await t.windowMenu().getByRole('menuitem').filter({ hasText: /^关闭/ }).click();
    },
  },
];

// Wages 5000, the best plan, then a custom plan that moves the memory off zero.
async function useTheWindow(talvesk) {
  await talvesk.typeInto(ids.IDC_WAGES, '5000');
  await talvesk.press(ids.IDC_CALC_BEST);
  await talvesk.typeInto(ids.IDC_CUSTOM_BONUS, '12000');
  await talvesk.press(ids.IDC_CALC_CUSTOM);
  await talvesk.expectTexts([ids.IDC_EXTRA_TAX], ['0.00'], 'a custom plan equal to the best');
}

for (const way of kEnds) {
  test(`${way.name} ends the run; starting again is a fresh one`, () =>
    withPage(site, async (talvesk) => {
      await useTheWindow(talvesk);
      await way.end(talvesk);
      await talvesk.window().waitFor({ state: 'hidden' });
      await talvesk.endedNotice().waitFor();
      assert.match(await talvesk.endedNotice().innerText(), /Talvesk/);
      await talvesk.restartButton().click();
      await talvesk.waitReady();
      const fields = await talvesk.client().locator('input').evaluateAll((inputs) => inputs.map((i) => i.value));
      assert.ok(fields.length >= 35 && fields.every((v) => v === ''), 'every field empty');
      // With the memory at zero the first custom plan takes the whole income as salary.
      await talvesk.typeInto(ids.IDC_WAGES, '5000');
      await talvesk.press(ids.IDC_CALC_BEST);
      await talvesk.press(ids.IDC_CALC_CUSTOM);
      await talvesk.expectTexts(windowCases.customGridIds, windowCases.wages5000FirstCustom, 'the first custom plan of a run');
    }));
}
