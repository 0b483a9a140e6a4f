// The window in the page is template 102: one element per control in template
// order, each at its dialog units times two CSS pixels (within a pixel), Tab
// visiting the visible tab stops in the desktops' order, and the hidden fields
// never shown though the best and custom plans write into them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { dialog, ids, kPixelsPerUnit, windowCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const calculator = dialog(ids.IDD_PAYPLAN_DIALOG);

// Every element of the window that carries a control ID, in document order, with
// its box in CSS pixels from the window's client area and its text.
function readControls(page) {
  return page.evaluate((dialogId) => {
    const client = document.querySelector(`.window[data-template-id="${dialogId}"] .client`);
    const origin = client.getBoundingClientRect();
    return [...client.querySelectorAll('[data-control-id]')].map((e) => {
      const r = e.getBoundingClientRect();
      const text =
        e.tagName === 'INPUT' ? '' : e.tagName === 'FIELDSET' ? e.querySelector('legend')?.textContent : e.textContent;
      return {
        id: Number(e.getAttribute('data-control-id')),
        tag: e.tagName.toLowerCase(),
        text: text ?? '',
        shown: e.checkVisibility(),
        box: [r.left - origin.left, r.top - origin.top, r.width, r.height],
      };
    });
  }, ids.IDD_PAYPLAN_DIALOG);
}

const kTags = { label: ['span', 'div', 'label', 'p'], group: ['fieldset'], edit: ['input'], button: ['button'], defbutton: ['button'] };

test('each control of template 102 at its dialog units, 2 px a unit', () =>
  withPage(site, async (talvesk) => {
    const client = await talvesk.client().boundingBox();
    assert.deepEqual([client.width, client.height], [calculator.cx * kPixelsPerUnit, calculator.cy * kPixelsPerUnit], 'client area');
    const shown = await readControls(talvesk.page);
    const expected = calculator.controls.filter((c) => c.kind !== 'icon');
    assert.equal(shown.length, expected.length, 'one element per control');
    const faults = [];
    expected.forEach((c, i) => {
      const e = shown[i];
      const name = `${c.kind} ${c.id} "${c.text}" at (${c.x}, ${c.y})`;
      if (e.id !== c.id || !kTags[c.kind].includes(e.tag) || e.text.trim() !== c.text) {
        faults.push(`${name}: element ${i} is ${e.tag} ${e.id} "${e.text}"`);
        return;
      }
      const want = [c.x, c.y, c.cx, c.cy].map((u) => u * kPixelsPerUnit);
      if (c.visible && e.box.some((v, k) => Math.abs(v - want[k]) > 1)) faults.push(`${name}: box ${e.box.join(' ')} px, not ${want.join(' ')}`);
      if (e.shown !== c.visible) faults.push(`${name}: ${e.shown ? 'shown' : 'hidden'}`);
    });
    assert.deepEqual(faults, []);
  }));

// Tab from the last tab stop leaves the page for the browser's own controls (a
// page cannot keep the focus from them, as a desktop dialog wraps round); the
// next Tab comes back to the first.
test('Tab and Shift+Tab visit the visible tab stops in order, round the window', () =>
  withPage(site, async (talvesk) => {
    const order = windowCases.tabOrder;
    assert.equal(await talvesk.focusedId(), String(order[0]));
    const visit = async (key) => {
      const seen = [];
      while (seen.length <= 2 * order.length) {
        await talvesk.page.keyboard.press(key);
        const id = await talvesk.focusedId();
        if (id === String(order[0])) return seen;
        seen.push(id === null ? 'outside the window' : Number(id));
      }
      return seen;
    };
    const inWindow = (seen) => seen.filter((id) => id !== 'outside the window');
    assert.deepEqual(inWindow(await visit('Tab')), order.slice(1));
    assert.deepEqual(inWindow(await visit('Shift+Tab')), [...order.slice(1)].reverse());
  }));

test('the hidden fields take the plans\' texts and never show', () =>
  withPage(site, async (talvesk) => {
    const hidden = windowCases.hiddenFields;
    const hiddenNow = async () => Promise.all(hidden.map((id) => talvesk.control(id).isHidden()));
    assert.deepEqual(await hiddenNow(), hidden.map(() => true), 'hidden at the start');
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts(windowCases.bestGridIds, windowCases.wages5000Best, 'the best plan\'s grid');
    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await talvesk.expectTexts(windowCases.customGridIds, windowCases.wages5000FirstCustom, 'the custom plan\'s grid');
    assert.deepEqual(await hiddenNow(), hidden.map(() => true), 'hidden with text');
  }));
