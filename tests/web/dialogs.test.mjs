// The page's modal dialogs as on the desktop: a message box closes with Enter,
// Space, Esc or its 确定 and gives the focus back where it was; the window menu
// opens from the title bar's icon, a right click off the edits, Shift+F10 and
// the context-menu key, and its 关于 Talvesk opens the About box; F1 reaches
// the help route, which has no help engine to start.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { dialog, ids, windowCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

// The application's name, which captions its message boxes: the program's file
// name on the desktop, the calculator window's caption in the page.
const kAppName = dialog(ids.IDD_PAYPLAN_DIALOG).caption;

// The notes' lines as a person reads them: the message's line breaks, whatever
// mix of carriage returns and line feeds the program wrote.
const lines = (text) => text.replace(/\n\r|\r\n|\r/g, '\n').trim().split('\n').map((l) => l.trimEnd());

const kClosers = [
  { name: 'Enter', close: (t) => t.page.keyboard.press('Enter') },
  { name: 'Space', close: (t) => t.page.keyboard.press(' ') },
  { name: 'Esc', close: (t) => t.page.keyboard.press('Escape') },
  { name: 'a click on 确定', close: (t) => t.messageBox().getByRole('button', { name: '确定' }).click() },
];

for (const closer of kClosers) {
  test(`the notes' message box closes with ${closer.name}, the focus back on its button`, () =>
    withPage(site, async (talvesk) => {
      await talvesk.click(ids.IDC_CALC_NOTES);
      await talvesk.messageBox().waitFor();
      assert.deepEqual(lines(await talvesk.messageText()), lines(windowCases.notes));
      assert.equal(await talvesk.messageBox().locator('.caption').innerText(), kAppName, 'captioned with the application\'s name');
      // Modal: the page behind it takes no input while it is open.
      assert.ok(await talvesk.messageBox().evaluate((box) => box.matches(':modal')), 'a modal box');
      assert.ok(await talvesk.messageBox().evaluate((box) => box.contains(document.activeElement)), 'the focus in the box');
      await closer.close(talvesk);
      await talvesk.messageBox().waitFor({ state: 'detached' });
      assert.equal(await talvesk.focusedId(), String(ids.IDC_CALC_NOTES));
      assert.ok(await talvesk.window().isVisible(), 'the window stays');
    }));
}

test('Enter in a field changes nothing and the window stays', () =>
  withPage(site, async (talvesk) => {
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.page.keyboard.press('Enter');
    await talvesk.expectTexts([ids.IDC_WAGES, ids.IDC_BEST_ANNUAL_INCOME], ['5000', ''], 'the fields after Enter');
    assert.equal(await talvesk.messageBox().count(), 0);
    assert.equal(await talvesk.focusedId(), String(ids.IDC_WAGES));
  }));

// Each way into the window menu, and the control that has the focus before and
// after. A click on what takes no focus (a label, the title bar's icon) leaves it
// in the field, as on the desktop.
const kMenuWays = [
  { name: 'a click on the title bar\'s icon', focus: ids.IDC_WAGES, open: (t) => t.titleIcon().click() },
  { name: 'a right click on a label', focus: ids.IDC_WAGES, open: (t) => t.client().getByText('年终奖').first().click({ button: 'right' }) },
  { name: 'a right click on the red hint', focus: ids.IDC_WAGES, open: (t) => t.control(ids.IDC_HINT).click({ button: 'right' }) },
  // A press of any mouse button on a button gives it the focus in a browser.
  { name: 'a right click on a button', focus: ids.IDC_CALC_BEST, open: (t) => t.control(ids.IDC_CALC_BEST).click({ button: 'right' }) },
  { name: 'Shift+F10 in an edit', focus: ids.IDC_WAGES, open: (t) => t.page.keyboard.press('Shift+F10') },
  { name: 'the context-menu key in an edit', focus: ids.IDC_WAGES, open: (t) => t.page.keyboard.press('ContextMenu') },
  {
    name: 'Shift+F10 on a button',
    focus: ids.IDC_CALC_CUSTOM,
    open: async (t) => {
      await t.control(ids.IDC_CALC_CUSTOM).focus();
      await t.page.keyboard.press('Shift+F10');
    },
  },
];

for (const way of kMenuWays) {
  test(`the window menu from ${way.name} opens the About box`, () =>
    withPage(site, async (talvesk) => {
      await way.open(talvesk);
      await talvesk.windowMenu().waitFor();
      const entries = await talvesk.windowMenu().getByRole('menuitem').allInnerTexts();
      assert.ok(entries.some((e) => e.startsWith('关闭')), `关闭 among ${entries}`);
      assert.ok(!entries.some((e) => e.startsWith('移动')), 'no 移动: the window does not move');
      assert.equal(entries.at(-1).trim(), windowCases.aboutEntry);
      await talvesk.menuItem(windowCases.aboutEntry).click();
      await talvesk.aboutBox().waitFor();
      await talvesk.windowMenu().waitFor({ state: 'hidden' });
      assert.equal(await talvesk.aboutBox().locator('.caption').innerText(), dialog(ids.IDD_ABOUTBOX).caption);
      assert.match(await talvesk.aboutBox().innerText(), /Talvesk 1\.0 版/);
      await talvesk.page.keyboard.press('Enter');
      await talvesk.aboutBox().waitFor({ state: 'detached' });
      assert.equal(await talvesk.focusedId(), String(way.focus));
      assert.ok(await talvesk.window().isVisible(), 'the window stays');
    }));
}

test('Esc closes the window menu and leaves the window as it was', () =>
  withPage(site, async (talvesk) => {
    await talvesk.page.keyboard.press('Shift+F10');
    await talvesk.windowMenu().waitFor();
    await talvesk.page.keyboard.press('Escape');
    await talvesk.windowMenu().waitFor({ state: 'hidden' });
    assert.ok(await talvesk.window().isVisible());
    assert.equal(await talvesk.focusedId(), String(ids.IDC_WAGES));
  }));

test('F1 in the window and in the About box: starting help failed', () =>
  withPage(site, async (talvesk) => {
    await talvesk.page.keyboard.press('F1');
    await talvesk.messageBox().waitFor();
    assert.equal((await talvesk.messageText()).trim(), windowCases.helpFailed);
    await talvesk.page.keyboard.press('Enter');
    await talvesk.messageBox().waitFor({ state: 'detached' });
    assert.equal(await talvesk.focusedId(), String(ids.IDC_WAGES));

    await talvesk.page.keyboard.press('Shift+F10');
    await talvesk.menuItem(windowCases.aboutEntry).click();
    await talvesk.aboutBox().waitFor();
    await talvesk.page.keyboard.press('F1');
    await talvesk.messageBox().waitFor();
    assert.equal((await talvesk.messageText()).trim(), windowCases.helpFailed);
    await talvesk.page.keyboard.press('Enter');
    await talvesk.messageBox().waitFor({ state: 'detached' });
    assert.ok(await talvesk.aboutBox().isVisible(), 'the About box stays open');
  }));
