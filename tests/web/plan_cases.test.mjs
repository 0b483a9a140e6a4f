// The cases shared with the desktop windows and the batch planner, typed into the
// page: each in a fresh page (a new run), the best plan's 计算 clicked, then the
// custom plan's once. The page shows the texts the desktops show.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { ids, planCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

for (const c of planCases.cases) {
  test(c.name, () =>
    withPage(site, async (talvesk) => {
      for (const [i, id] of planCases.entryControls.entries()) if (c.entries[i]) await talvesk.typeInto(id, c.entries[i]);
      await talvesk.press(ids.IDC_CALC_BEST, c.firstBox);
      await talvesk.expectTexts(planCases.bestControls, c.best, 'best plan');
      if (c.customMonthly === null) {
        await talvesk.expectTexts(planCases.planControls, planCases.planControls.map(() => ''), 'no custom plan');
      } else {
        await talvesk.typeInto(ids.IDC_CUSTOM_MONTHLY_SALARY, c.customMonthly);
        await talvesk.typeInto(ids.IDC_CUSTOM_BONUS, c.customBonus);
        await talvesk.press(ids.IDC_CALC_CUSTOM, c.secondBox);
        // A refused split leaves the two typed fields as typed and the rest empty.
        const expected = planCases.planControls.map((id, i) =>
          c.secondBox && id === ids.IDC_CUSTOM_MONTHLY_SALARY ? c.customMonthly
          : c.secondBox && id === ids.IDC_CUSTOM_BONUS ? c.customBonus
          : c.plan[i]);
        await talvesk.expectTexts(planCases.planControls, expected, 'custom plan');
      }
      assert.equal(await talvesk.messageBox().count(), 0, 'no message box left open');
    }));
}
