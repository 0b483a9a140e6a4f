// High contrast (forced colours, as Windows' contrast themes give them): every
// control of the window and its text stay visible in the system's colours, and
// the two annual tax fields stay marked, their characters in the system's
// highlighted text colour on its highlight colour, behind the characters only,
// as the red is without forced colours.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { ids } from './lib/tables.mjs';
import { readPng } from './lib/pixels.mjs';
import { expectCellsBehindTheText } from './lib/red_cells.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

// The system colours the page is drawn in, as RGB (Highlight laid on Field, as the
// marked fields show it).
function systemColours(page) {
  return page.evaluate(() => {
    const probe = document.createElement('span');
    document.body.append(probe);
    const rgba = (name) => {
      probe.style.color = name;
      return getComputedStyle(probe).color.match(/[\d.]+/g).map(Number);
    };
    const [field, highlight, text] = [rgba('Field'), rgba('Highlight'), rgba('HighlightText')];
    probe.remove();
    const alpha = highlight[3] ?? 1;
    return { field: field.slice(0, 3), text: text.slice(0, 3), highlight: highlight.slice(0, 3).map((c, k) => Math.round(c * alpha + field[k] * (1 - alpha))) };
  });
}
const near = (colour) => (pixel) => pixel.every((c, k) => Math.abs(c - colour[k]) <= 3);
const distance = (a, b) => a.reduce((sum, c, k) => sum + Math.abs(c - b[k]), 0);

// How many pixels of each shown control (and of the title bar's caption and
// buttons) stand out from the colour most of the control shows: its text, its
// frame, what it draws.
async function inkOfEachControl(talvesk) {
  const image = readPng(await talvesk.page.screenshot({ fullPage: true }));
  const scale = image.width / (await talvesk.page.evaluate(() => document.documentElement.scrollWidth));
  const boxes = await talvesk.window().evaluate((frame) =>
    [...frame.querySelectorAll('.title-bar .caption, .title-bar button:not([hidden]), .client > :not([hidden])')].map((e) => {
      const r = (e.tagName === 'FIELDSET' ? e.firstElementChild : e).getBoundingClientRect();
      return { what: `${e.tagName.toLowerCase()} ${e.dataset.controlId ?? e.className} "${e.textContent || e.value || ''}"`,
               box: [r.left + scrollX, r.top + scrollY, r.right + scrollX, r.bottom + scrollY] };
    }));
  return boxes.map(({ what, box }) => {
    const [x0, y0, x1, y1] = box.map((v) => Math.round(v * scale));
    const counts = new Map();
    const pixels = [];
    for (let y = y0; y < y1; ++y)
      for (let x = x0; x < x1; ++x) {
        const p = image.at(x, y);
        pixels.push(p);
        counts.set(p.join(), (counts.get(p.join()) ?? 0) + 1);
      }
    const ground = [...counts].sort((a, b) => b[1] - a[1])[0][0].split(',').map(Number);
    return { what, ink: pixels.filter((p) => distance(p, ground) > 200).length / (scale * scale) };
  });
}

const kScreens = [
  ['at a desk', { viewport: { width: 1280, height: 800 } }],
  ['on a phone', { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 }],
];

for (const [name, options] of kScreens) {
  test(`forced colours ${name}: every control visible, the annual taxes on the highlight colour`, () =>
    withPage(site, async (talvesk) => {
      await talvesk.showBothPlans();
      await talvesk.control(ids.IDC_WAGES).click();  // the focus away from the fields read

      const colours = await systemColours(talvesk.page);
      for (const id of [ids.IDC_BEST_ANNUAL_TAX, ids.IDC_CUSTOM_ANNUAL_TAX]) {
        await expectCellsBehindTheText(talvesk, id, near(colours.highlight), near(colours.field), 'the highlight colour');
        const shot = readPng(await talvesk.control(id).screenshot());
        assert.ok(shot.count(near(colours.text)) > 10, `field ${id}: its characters in the highlighted text colour`);
      }
      const faint = (await inkOfEachControl(talvesk)).filter((c) => c.ink < 20);
      assert.deepEqual(faint.map((c) => `${c.what}: ${c.ink} px stand out`), []);
    }, { ...options, forcedColors: 'active' }));
}
