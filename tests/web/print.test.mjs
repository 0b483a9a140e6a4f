// The page printed to A4 in Chromium (page.pdf), from a desk's screen and from a
// phone's: one portrait page that holds the whole window at its template's layout
// (every label, group title, button text and field text, each inside the page),
// the red behind the annual tax, and the picture of the year with its sentences;
// not the links between the views nor 批量计算. Read back with poppler's pdfinfo,
// pdftotext and pdftoppm.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { ids } from './lib/tables.mjs';
import { readPpm, isPureRed } from './lib/pixels.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const run = (tool, args) => execFileSync(tool, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
const bare = (text) => text.replace(/\s+/g, '');

// What a reader finds on paper: the window's texts and the picture's.
function shownTexts(page) {
  return page.evaluate((selector) => {
    const frame = document.querySelector(selector);
    const window = [frame.querySelector('.caption'), ...frame.querySelectorAll('.client > :not([hidden])')]
      .map((e) => (e.tagName === 'INPUT' ? e.value : e.tagName === 'FIELDSET' ? e.firstElementChild.textContent : e.textContent))
      .filter((text) => text.trim());
    const picture = [...document.querySelectorAll('#year svg text, #year figcaption p, #year figcaption li')].map((e) => e.textContent);
    return { window, picture };
  }, `.window[data-template-id="${ids.IDD_PAYPLAN_DIALOG}"]`);
}

// The words of a PDF with their boxes (points, from the page's top left).
function words(pdf) {
  const found = [];
  const page = run('pdftotext', ['-bbox', pdf, '-']);
  for (const m of page.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g))
    found.push({ box: m.slice(1, 5).map(Number), text: m[5] });
  return found;
}

const kScreens = [
  ['a desk', { viewport: { width: 1280, height: 800 } }],
  ['a phone', { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 }],
];

for (const [name, options] of kScreens) {
  test(`printed from ${name}: the window and the picture on one A4 page`, () =>
    withPage(site, async (talvesk) => {
      await talvesk.showBothPlans();
      await talvesk.page.locator('#year figure svg').waitFor();
      const expected = await shownTexts(talvesk.page);

      const work = join(process.env.TALVESK_WEB_WORK, 'print');
      mkdirSync(work, { recursive: true });
      const pdf = join(work, `${name.replace(/\W+/g, '-')}.pdf`);
      writeFileSync(pdf, await talvesk.page.pdf({ format: 'A4' }));

      const info = run('pdfinfo', [pdf]);
      assert.match(info, /^Pages:\s+1$/m, 'one page');
      const [width, height] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m).slice(1).map(Number);
      assert.ok(Math.abs(width - 595.3) < 2 && Math.abs(height - 841.9) < 2, `A4 portrait, not ${width} x ${height} pt`);

      const printed = words(pdf);
      const outside = printed.filter(({ box: [x0, y0, x1, y1] }) => x0 < 0 || y0 < 0 || x1 > width || y1 > height);
      assert.deepEqual(outside.map((w) => `"${w.text}" at ${w.box.map(Math.round)}`), [], 'every word inside the page');
      const text = bare(run('pdftotext', ['-raw', pdf, '-']));
      const missing = (texts) => texts.filter((t) => !text.includes(bare(t)));
      assert.deepEqual(missing(expected.window), [], 'every text of the window printed whole');
      assert.ok(expected.picture.length > 2, 'a picture with its sentences');
      assert.deepEqual(missing(expected.picture), [], 'the picture\'s texts printed');
      for (const screenOnly of ['计算器', '批量计算']) assert.ok(!text.includes(screenOnly), `no "${screenOnly}" on paper`);

      run('pdftoppm', ['-r', '72', '-singlefile', pdf, join(work, 'page')]);
      const image = readPpm(readFileSync(join(work, 'page.ppm')));
      assert.ok(image.count(isPureRed) > 50, 'the red behind the annual tax printed');
    }, options));
}
