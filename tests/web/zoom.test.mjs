// Browser zoom: at 200 % a 1280 × 800 screen is a page of 640 × 400 CSS px at two
// device pixels each. Every text of the window (its labels, group titles, button
// texts and caption) is then drawn at least twice as large in device pixels as at
// 100 %, and the window reflows as on a narrow screen, with nothing to scroll
// sideways.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

// The window's texts, each by where it is and what it says, with the size of its
// first character in device pixels; and how far the page scrolls sideways.
function readTexts(talvesk) {
  return talvesk.window().evaluate((frame) => {
    const texts = [...frame.querySelectorAll('.caption, .client > :not(input, canvas, [hidden])')].map((e) =>
      e.tagName === 'FIELDSET' ? e.firstElementChild : e);
    return {
      sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      texts: texts.map((e) => {
        const range = document.createRange();
        const text = [...e.childNodes].find((n) => n.nodeType === Node.TEXT_NODE) ?? e.firstChild.firstChild;
        range.setStart(text, 0);
        range.setEnd(text, 1);
        const box = range.getBoundingClientRect();
        return { text: e.textContent, width: box.width * devicePixelRatio, height: box.height * devicePixelRatio };
      }),
    };
  });
}

test('at 200 % every text of the window twice its size at 100 %, reflowed to the page', async () => {
  let normal;
  await withPage(site, async (talvesk) => (normal = await readTexts(talvesk)), { viewport: { width: 1280, height: 800 } });
  await withPage(site, async (talvesk) => {
    const zoomed = await readTexts(talvesk);
    assert.deepEqual(zoomed.texts.map((t) => t.text), normal.texts.map((t) => t.text), 'the same texts');
    const faults = zoomed.texts.flatMap((t, i) => {
      const ratio = Math.min(t.width / normal.texts[i].width, t.height / normal.texts[i].height);
      return ratio < 2 - 1e-9 ? [`"${t.text}": ${ratio.toFixed(2)} times its size at 100 %`] : [];
    });
    assert.deepEqual(faults, []);
    assert.equal(zoomed.sideways, 0, 'nothing to scroll sideways');
  }, { viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 });
});
