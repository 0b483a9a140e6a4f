// What the fields show: the hint in red; red behind the two annual taxes'
// characters only, and only once they have text; a result wider than its field
// shown from its first character, while typing still scrolls to the cursor; and
// what a paste puts in a field.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { ids, planCases, windowCases } from './lib/tables.mjs';
import { readPng, isPureRed, isReddish } from './lib/pixels.mjs';
import { expectRedBehindTheText } from './lib/red_cells.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const shot = async (talvesk, id) => readPng(await talvesk.control(id).screenshot());

test('the hint is red; the annual taxes red behind their characters only, once they have text', () =>
  withPage(site, async (talvesk) => {
    const hint = await readPng(await talvesk.control(ids.IDC_HINT).screenshot());
    assert.ok(hint.count(isReddish) > 100, 'the hint in red');
    for (const id of [ids.IDC_BEST_ANNUAL_TAX, ids.IDC_CUSTOM_ANNUAL_TAX, ids.IDC_BEST_ANNUAL_INCOME])
      assert.equal((await shot(talvesk, id)).count(isPureRed), 0, `no red in empty field ${id}`);
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts([ids.IDC_BEST_ANNUAL_TAX], ['3275.00']);
    await expectRedBehindTheText(talvesk, ids.IDC_BEST_ANNUAL_TAX);
    for (const id of [ids.IDC_CUSTOM_ANNUAL_TAX, ids.IDC_BEST_ANNUAL_INCOME])
      assert.equal((await shot(talvesk, id)).count(isPureRed), 0, `no red in field ${id}`);
    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await talvesk.expectTexts([ids.IDC_CUSTOM_ANNUAL_TAX], ['3900.00']);
    await expectRedBehindTheText(talvesk, ids.IDC_CUSTOM_ANNUAL_TAX);
  }));

test('the red sits behind a short tax after a long text was typed there', () =>
  withPage(site, async (talvesk) => {
    const long = '8'.repeat(40);
    await talvesk.typeInto(ids.IDC_BEST_ANNUAL_TAX, long);
    await talvesk.typeInto(ids.IDC_CUSTOM_ANNUAL_TAX, long);
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.typeInto(ids.IDC_CUSTOM_MONTHLY_SALARY, '4000');
    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await talvesk.expectTexts([ids.IDC_BEST_ANNUAL_TAX, ids.IDC_CUSTOM_ANNUAL_TAX], ['3275.00', '3275.00']);
    await expectRedBehindTheText(talvesk, ids.IDC_BEST_ANNUAL_TAX);
    await expectRedBehindTheText(talvesk, ids.IDC_CUSTOM_ANNUAL_TAX);
  }));

const scrolled = (talvesk, id) => talvesk.control(id).evaluate((input) => input.scrollLeft);

test('a result wider than its field shows its start; typing scrolls to the cursor', () =>
  withPage(site, async (talvesk) => {
    const typedField = planCases.entryControls[1];
    await talvesk.typeInto(typedField, '8'.repeat(40));
    assert.ok((await scrolled(talvesk, typedField)) > 0, 'the typed text scrolled to the cursor');
    await talvesk.typeInto(typedField, '');
    await talvesk.typeInto(ids.IDC_WAGES, '123456789012345');
    await talvesk.press(ids.IDC_CALC_BEST);
    const wide = '1481481468148140.00';
    await talvesk.expectTexts([ids.IDC_BEST_ANNUAL_INCOME, ids.IDC_CUSTOM_ANNUAL_INCOME], [wide, wide]);
    for (const id of [ids.IDC_BEST_ANNUAL_INCOME, ids.IDC_CUSTOM_ANNUAL_INCOME]) {
      const overflow = await talvesk.control(id).evaluate((input) => input.scrollWidth > input.clientWidth);
      assert.ok(overflow, `${wide} is wider than field ${id}`);
      assert.equal(await scrolled(talvesk, id), 0, `field ${id} shows its start`);
    }
    // A later, shorter result too, after the field was scrolled to its end.
    await talvesk.control(ids.IDC_BEST_ANNUAL_INCOME).click();
    await talvesk.page.keyboard.press('End');
    assert.ok((await scrolled(talvesk, ids.IDC_BEST_ANNUAL_INCOME)) > 0, 'End scrolled the field');
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts([ids.IDC_BEST_ANNUAL_INCOME], ['60000.00']);
    assert.equal(await scrolled(talvesk, ids.IDC_BEST_ANNUAL_INCOME), 0);
  }));

// A paste as a person makes one: the text on the clipboard, then Ctrl+V.
async function paste(talvesk, id, text) {
  await talvesk.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await talvesk.page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await talvesk.control(id).click();
  await talvesk.page.keyboard.press('Control+A');
  await talvesk.page.keyboard.press('Control+V');
}

test('pasted lines become one line of blanks, read as the desktop reads them', () =>
  withPage(site, async (talvesk) => {
    await paste(talvesk, ids.IDC_WAGES, '5000\n200');
    await talvesk.expectTexts([ids.IDC_WAGES], ['5000 200'], 'the pasted text');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts([ids.IDC_BEST_ANNUAL_INCOME], ['60000.00'], 'read as 5000');
  }));

test('a long pasted text of any characters is answered as bad input is', () =>
  withPage(site, async (talvesk) => {
    const junk = Array.from({ length: 20000 }, (_, i) => String.fromCharCode(32 + ((i * 7919) % 65000))).join('');
    await paste(talvesk, ids.IDC_WAGES, junk);
    await talvesk.press(ids.IDC_CALC_BEST, windowCases.inputWrong);
    await talvesk.expectTexts([ids.IDC_BEST_ANNUAL_INCOME], ['0.00'], 'no figure in it');
  }));
