// On a page narrower than the window (phones and tablets, upright and turned, by
// touch): the window's groups stacked in one column as wide as the page, each
// keeping the template's rows and columns, with every text at 13 CSS px or more,
// every edit and button at least 24 x 24 CSS px, no text cut off, no two
// controls on each other, and nothing to scroll sideways; the About box, the
// window menu and the message box likewise. The tab order, the hidden fields, the
// focus in 1000 and the red behind the annual tax's characters stay.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { dialog, ids, kPixelsPerUnit, windowCases } from './lib/tables.mjs';
import { expectRedBehindTheText } from './lib/red_cells.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const calculator = dialog(ids.IDD_PAYPLAN_DIALOG);
const kScreens = [
  ['a 320 px phone', 320, 568],
  ['a 360 px phone', 360, 740],
  ['a 390 px phone', 390, 844],
  ['a 768 px tablet', 768, 1024],
].flatMap(([name, width, height]) => [
  { name: `${name}, upright`, viewport: { width, height } },
  { name: `${name}, turned`, viewport: { width: height, height: width } },
]);
const touch = (viewport) => ({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });

// What the page shows of a window (by its selector) and of the page around it:
// each shown control in template order with its box (CSS px in the viewport), the
// size of its text, and whether its text is cut off; the title bar's buttons and
// caption; the page's width and how far it scrolls sideways.
function readWindow(page, selector) {
  return page.evaluate((selector) => {
    const frame = document.querySelector(selector);
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const textPx = (e) => parseFloat(getComputedStyle(e).fontSize) * (e.currentCSSZoom ?? 1);
    const describe = (e, index) => ({
      index,
      id: Number(e.dataset.controlId ?? 0),
      tag: e.tagName.toLowerCase(),
      text: e.tagName === 'INPUT' ? e.value : e.tagName === 'FIELDSET' ? e.firstElementChild.textContent : e.textContent,
      shown: e.checkVisibility(),
      box: box(e),
      textPx: textPx(e.tagName === 'FIELDSET' ? e.firstElementChild : e),
      legend: e.tagName === 'FIELDSET' ? box(e.firstElementChild) : null,
      cut: e.tagName !== 'INPUT' && e.tagName !== 'FIELDSET' && e.textContent !== '' &&
           (e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight),
    });
    const bar = frame.querySelector('.title-bar');
    return {
      page: document.documentElement.clientWidth,
      scrollWidth: document.documentElement.scrollWidth,
      frame: box(frame),
      controls: [...frame.querySelector('.client').children].map(describe),
      bar: [...bar.querySelectorAll('button:not([hidden]), .caption')].map(describe),
    };
  }, selector);
}

// Whether two boxes share some area.
const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
                          Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
const holds = (outer, inner, slack = 0.5) => outer.left - slack <= inner.left && inner.right <= outer.right + slack &&
                                             outer.top - slack <= inner.top && inner.bottom <= outer.bottom + slack;
const name = (c, shown) => `${c.kind} ${c.id} "${c.text}"${shown ? ` at ${[shown.box.left, shown.box.top, shown.box.width, shown.box.height].map(Math.round)}` : ''}`;

// The sizes every window keeps on a narrow page: texts of 13 px and more, edits
// and buttons of 24 x 24 px and more, no text cut off, nothing beyond the page's
// sides, and no two controls (but a group box and what it holds) on each other.
function sizeFaults(shown, template) {
  const faults = [];
  const visible = shown.controls.filter((e) => e.shown);
  if (shown.scrollWidth > shown.page) faults.push(`the page scrolls sideways: ${shown.scrollWidth} px for ${shown.page}`);
  for (const e of [...visible, ...shown.bar]) {
    const what = `${e.tag} ${e.id} "${e.text}"`;
    if (e.box.left < -0.5 || e.box.right > shown.page + 0.5) faults.push(`${what} beyond the page's sides: ${e.box.left} to ${e.box.right}`);
    if (e.tag !== 'canvas' && e.textPx < 13) faults.push(`${what}: text of ${e.textPx} px`);
    if ((e.tag === 'input' || e.tag === 'button') && (e.box.width < 24 || e.box.height < 24))
      faults.push(`${what}: ${e.box.width} x ${e.box.height} px`);
    if (e.cut) faults.push(`${what}: its text cut off`);
    if (e.legend && !holds(e.box, e.legend)) faults.push(`${what}: its title outside its frame`);
  }
  const solid = visible.filter((e) => e.tag !== 'fieldset');
  for (let i = 0; i < solid.length; ++i)
    for (let j = i + 1; j < solid.length; ++j)
      if (overlap(solid[i].box, solid[j].box))
        faults.push(`${name(template[solid[i].index], solid[i])} on ${name(template[solid[j].index], solid[j])}`);
  return faults;
}

// The template's group boxes and, for each, the shown controls whose rectangles it holds.
const rect = (c) => ({ left: c.x, top: c.y, right: c.x + c.cx, bottom: c.y + c.cy });
function templateGroups(template) {
  const groups = template.map((c, i) => ({ c, i })).filter(({ c }) => c.kind === 'group' && c.visible);
  return groups.map(({ c, i }) => ({
    index: i,
    members: template.map((m, k) => k).filter((k) => k !== i && template[k].visible && holds(rect(c), rect(template[k]), 0)),
  }));
}

// The stacked calculator: its group boxes one below the other in reading order,
// each as wide as the page; each holds what the template's holds; within each,
// what lies wholly left of (above) another in the template and shares its row
// (column) still does, and edits of one template row (column) share their top
// (left edge).
function stackFaults(shown, template) {
  const faults = [];
  const groups = templateGroups(template);
  const boxes = groups.map((g) => shown.controls[g.index].box);
  boxes.forEach((b, k) => {
    if (b.width < shown.page - 32) faults.push(`group ${template[groups[k].index].text}: ${b.width} px wide on a ${shown.page} px page`);
    if (k > 0 && b.top < boxes[k - 1].bottom) faults.push(`group ${template[groups[k].index].text} not below the one before`);
  });
  const kRow = (a, b) => Math.min(a.bottom, b.bottom) > Math.max(a.top, b.top);
  const kColumn = (a, b) => Math.min(a.right, b.right) > Math.max(a.left, b.left);
  for (const [k, group] of groups.entries()) {
    for (const m of group.members) {
      if (!holds(boxes[k], shown.controls[m].box)) faults.push(`${name(template[m], shown.controls[m])} outside group ${template[group.index].text}`);
      for (const n of group.members) {
        if (m === n) continue;
        const [a, b] = [rect(template[m]), rect(template[n])];
        const [p, q] = [shown.controls[m].box, shown.controls[n].box];
        if (a.right <= b.left && kRow(a, b) && p.right > q.left + 0.5) faults.push(`${name(template[m])} no longer left of ${name(template[n])}`);
        if (a.bottom <= b.top && kColumn(a, b) && p.bottom > q.top + 0.5) faults.push(`${name(template[m])} no longer above ${name(template[n])}`);
        if (template[m].kind !== 'edit' || template[n].kind !== 'edit' || m > n) continue;
        if (Math.abs(a.left - b.left) <= 4 && Math.abs(p.left - q.left) > 1) faults.push(`edits ${template[m].id} and ${template[n].id} no longer in one column`);
        if (Math.abs(a.top - b.top) <= 4 && Math.abs(p.top - q.top) > 1) faults.push(`edits ${template[m].id} and ${template[n].id} no longer in one row`);
      }
    }
  }
  return faults;
}

for (const screen of kScreens) {
  test(`on ${screen.name}: the groups stacked, every size held, nothing sideways`, () =>
    withPage(site, async (talvesk) => {
      assert.equal(await talvesk.focusedId(), String(ids.IDC_WAGES), 'the focus in 1000');
      await talvesk.control(ids.IDC_WAGES).tap();
      await talvesk.page.keyboard.type('5000');
      await talvesk.control(ids.IDC_CALC_BEST).tap();
      await talvesk.expectTexts(windowCases.bestGridIds, windowCases.wages5000Best, 'the best plan');
      await talvesk.control(ids.IDC_CALC_CUSTOM).tap();
      await talvesk.expectTexts(windowCases.customGridIds, windowCases.wages5000FirstCustom, 'the custom plan');
      const shown = await readWindow(talvesk.page, `.window[data-template-id="${ids.IDD_PAYPLAN_DIALOG}"]`);
      assert.deepEqual(shown.controls.map((e) => e.id), calculator.controls.map((c) => c.id), 'every control, in template order');
      const hidden = shown.controls.filter((e) => !e.shown).map((e) => e.id);
      assert.deepEqual(hidden.sort(), [...windowCases.hiddenFields].sort(), 'only the hidden fields hidden');
      assert.deepEqual([...sizeFaults(shown, calculator.controls), ...stackFaults(shown, calculator.controls)], []);
      await expectRedBehindTheText(talvesk, ids.IDC_BEST_ANNUAL_TAX);
    }, touch(screen.viewport)));
}

// 批量计算 on the same screens: its texts and controls as readable and as easy to
// hit, and nothing to scroll sideways.
for (const screen of kScreens) {
  test(`on ${screen.name}: 批量计算 fits`, () =>
    withPage(site, async (talvesk) => {
      await talvesk.page.getByRole('link', { name: '批量计算' }).tap();
      await talvesk.page.locator('#batch[data-run="idle"]').waitFor();
      const faults = await talvesk.page.evaluate(() => {
        const found = [];
        const page = document.documentElement.clientWidth;
        if (document.documentElement.scrollWidth > page) found.push(`the page scrolls sideways: ${document.documentElement.scrollWidth} px`);
        for (const e of document.querySelectorAll('#batch *, #views a')) {
          if (!e.checkVisibility()) continue;
          const r = e.getBoundingClientRect();
          const what = `${e.tagName.toLowerCase()}${e.id ? '#' + e.id : ''}`;
          if (r.right > page + 0.5 || r.left < -0.5) found.push(`${what} beyond the page's sides`);
          if (e.childNodes.length && [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()) &&
              parseFloat(getComputedStyle(e).fontSize) < 13) found.push(`${what}: text of ${getComputedStyle(e).fontSize}`);
          if (e.matches('button, select, input:not([type="checkbox"])') && (r.width < 24 || r.height < 24))
            found.push(`${what}: ${r.width} x ${r.height} px`);
        }
        return found;
      });
      assert.deepEqual(faults, []);
    }, touch(screen.viewport)));
}

// The About box, the window menu and a message box over the stacked window, on
// the narrowest phone and the widest tablet.
for (const screen of [kScreens[0], kScreens[7]]) {
  test(`on ${screen.name}: the About box, the window menu and a message box fit`, () =>
    withPage(site, async (talvesk) => {
      const within = (box, what) => {
        const page = screen.viewport.width;
        assert.ok(box.x >= 0 && box.x + box.width <= page, `${what} from ${box.x} to ${box.x + box.width} px on a ${page} px page`);
      };
      await talvesk.titleIcon().tap();
      await talvesk.windowMenu().waitFor();
      for (const item of await talvesk.windowMenu().getByRole('menuitem').all()) {
        const box = await item.boundingBox();
        within(box, 'a menu item');
        assert.ok(box.height >= 24, `a menu item ${box.height} px high`);
      }
      await talvesk.menuItem(windowCases.aboutEntry).tap();
      await talvesk.aboutBox().waitFor();
      const about = await readWindow(talvesk.page, `dialog[data-template-id="${ids.IDD_ABOUTBOX}"][open]`);
      assert.deepEqual(sizeFaults(about, dialog(ids.IDD_ABOUTBOX).controls), []);
      within({ x: about.frame.left, width: about.frame.width }, 'the About box');
      await talvesk.aboutBox().getByRole('button', { name: '确定' }).tap();
      await talvesk.aboutBox().waitFor({ state: 'detached' });

      await talvesk.control(ids.IDC_CALC_NOTES).tap();
      await talvesk.messageBox().waitFor();
      within(await talvesk.messageBox().boundingBox(), 'the message box');
      const ok = await talvesk.messageBox().getByRole('button', { name: '确定' }).boundingBox();
      assert.ok(ok.width >= 24 && ok.height >= 24, `确定 ${ok.width} x ${ok.height} px`);
      const text = talvesk.messageBox().locator('.message-text');
      assert.ok(await text.evaluate((e) => parseFloat(getComputedStyle(e).fontSize) >= 13 && e.scrollWidth <= e.clientWidth), 'the message readable and whole');
    }, touch(screen.viewport)));
}

// A page that widens past the window (a browser window made wider, a tablet
// turned) gives the window back its template's layout, and one that narrows again
// stacks it again, with what the fields hold kept.
test('from a narrow page to a wide one and back: stacked, the template\'s, stacked', () =>
  withPage(site, async (talvesk) => {
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts(windowCases.bestGridIds, windowCases.wages5000Best, 'the best plan');
    const selector = `.window[data-template-id="${ids.IDD_PAYPLAN_DIALOG}"]`;
    const stacked = () => talvesk.window().evaluate((frame) => frame.classList.contains('stacked'));
    assert.ok(await stacked(), 'stacked at 390 px');

    await talvesk.page.setViewportSize({ width: 1280, height: 800 });
    await talvesk.page.waitForFunction((s) => !document.querySelector(s).classList.contains('stacked'), selector);
    const wide = await readWindow(talvesk.page, selector);
    const client = await talvesk.client().boundingBox();
    const misplaced = calculator.controls.filter((c, i) => {
      if (!c.visible) return false;
      const box = wide.controls[i].box;
      const want = [c.x, c.y, c.cx, c.cy].map((u) => u * kPixelsPerUnit);
      return [box.left - client.x, box.top - client.y, box.width, box.height].some((v, k) => Math.abs(v - want[k]) > 1);
    });
    assert.deepEqual(misplaced.map((c) => name(c)), [], 'every control at its dialog units again');

    await talvesk.page.setViewportSize({ width: 390, height: 844 });
    await talvesk.page.waitForFunction((s) => document.querySelector(s).classList.contains('stacked'), selector);
    const narrow = await readWindow(talvesk.page, selector);
    assert.deepEqual([...sizeFaults(narrow, calculator.controls), ...stackFaults(narrow, calculator.controls)], []);
    await talvesk.expectTexts(windowCases.bestGridIds, windowCases.wages5000Best, 'the best plan kept');
    await expectRedBehindTheText(talvesk, ids.IDC_BEST_ANNUAL_TAX);
  }, touch({ width: 390, height: 844 })));

// Tab still follows the template on a phone, whatever the stacking puts where.
test('on a 390 px phone: Tab visits the tab stops in the template\'s order', () =>
  withPage(site, async (talvesk) => {
    const order = windowCases.tabOrder;
    const seen = [];
    for (let k = 1; k < order.length; ++k) {
      await talvesk.page.keyboard.press('Tab');
      seen.push(Number(await talvesk.focusedId()));
    }
    assert.deepEqual(seen, order.slice(1));
  }, touch({ width: 390, height: 844 })));
