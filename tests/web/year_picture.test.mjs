// The picture of the year below the window: its text alternative names the best
// and the custom plan at the figures the window shows and the dead zones of the
// income; the drawing marks both plans and shades each zone, the custom plan's mark
// inside the zone its bonus lies in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage, TalveskPage } from './lib/talvesk_page.mjs';
import { ids, windowCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

// Wages of 5000 a month: an income of 60000. Its tax falls from 3900 with no bonus
// to 3300 at a bonus of 6000, steps up by 275 just above it (the whole bonus at
// 10 %) and falls by 5 % of the bonus to 3275 at 12000 (the salary at 10 % too),
// the least tax, which holds to 24000. Above 6000 the tax is down to 3300 again
// only at 11500; above 24000 (the bonus at 15 %) it never is.
const kZones = [
  '年终奖多于 6000.00、少于 11500.00 时，全年扣税比年终奖为 6000.00 时多，税后收入比那时少。',
  '年终奖多于 24000.00 时（直到 60000.00），全年扣税都比年终奖为 24000.00 时多，税后收入都比那时少。',
];

const year = (talvesk) => talvesk.page.locator('#year');
const item = (talvesk, kind) => year(talvesk).locator(`li[data-kind="${kind}"]`);

// Waits until the picture's sentences of `kind` are `expected`, then compares.
async function expectSentences(talvesk, kind, expected) {
  await talvesk.page
    .waitForFunction(
      ([kind, expected]) => {
        const found = [...document.querySelectorAll(`#year li[data-kind="${kind}"]`)].map((li) => li.textContent);
        return JSON.stringify(found) === JSON.stringify(expected);
      },
      [kind, expected],
      { timeout: 30000 },
    )
    .catch(() => {});
  assert.deepEqual(await item(talvesk, kind).allTextContents(), expected, `the ${kind} sentences`);
}

// The horizontal middle of an element's box on the page.
async function middle(locator) {
  const box = await locator.boundingBox();
  return box.x + box.width / 2;
}

test('before a best plan the picture only says how to get one', () =>
  withPage(site, async (talvesk) => {
    await year(talvesk).locator('#year-title').waitFor();
    assert.equal(await year(talvesk).locator('#year-title').textContent(),
                 '按最佳方案的“计算”后，这里画出全年扣税随年终奖的变化。');
    assert.equal(await year(talvesk).locator('svg').count(), 0, 'no drawing');
    assert.equal(await year(talvesk).locator('li').count(), 0, 'no marks or zones');
  }));

// A slow network may bring the picture's script after the program's module: the
// script is held here until the module has compiled, when the program could be
// running already, and the picture must still show once the script is in.
test('the picture shows when its script arrives after the module', async () => {
  const context = await site.browser.newContext({ serviceWorkers: 'block' });
  try {
    let compiled;
    const moduleCompiled = new Promise((resolve) => (compiled = resolve));
    await context.exposeFunction('talveskTestCompiled', () => compiled());
    await context.addInitScript(() => {
      for (const name of ['compile', 'compileStreaming']) {
        const original = WebAssembly[name];
        WebAssembly[name] = (...args) =>
          original.apply(WebAssembly, args).then((module) => (window.talveskTestCompiled(), module));
      }
    });
    await context.route('**/year_picture.js', async (route) => {
      await moduleCompiled;
      await route.continue();
    });
    const page = await context.newPage();
    const failures = [];
    page.on('pageerror', (error) => failures.push(error));
    await page.goto(site.server.origin + '/');
    const talvesk = new TalveskPage(page);
    await talvesk.waitReady();
    await page.locator('#year-title').waitFor();
    assert.equal(await page.locator('#year-title').textContent(),
                 '按最佳方案的“计算”后，这里画出全年扣税随年终奖的变化。');
    assert.deepEqual(failures, [], 'no script error');
  } finally {
    await context.close();
  }
});

test('the marks are the plans the window shows, the zones those of the income', () =>
  withPage(site, async (talvesk) => {
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts([ids.IDC_BEST_ANNUAL_INCOME, ids.IDC_BEST_BONUS, ids.IDC_BEST_ANNUAL_TAX],
                              ['60000.00', '12000.00', '3275.00']);
    await expectSentences(talvesk, 'best', ['最佳方案：年终奖 12000.00，全年扣税 3275.00。']);
    await expectSentences(talvesk, 'zone', kZones);
    assert.equal(await year(talvesk).locator('#year-title').textContent(),
                 '年薪 60000.00 时，全年扣税随年终奖的变化。');
    assert.equal(await item(talvesk, 'custom').count(), 0, 'no custom plan yet');

    await talvesk.typeInto(ids.IDC_CUSTOM_BONUS, '10000');
    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await talvesk.expectTexts([ids.IDC_CUSTOM_BONUS, ids.IDC_CUSTOM_ANNUAL_TAX], ['10000.00', '3375.00']);
    // 10000 lies in the first zone: the bonus at its start leaves more.
    await expectSentences(talvesk, 'custom',
                          ['自定义方案：年终奖 10000.00，全年扣税 3375.00；年终奖减到 6000.00 时，全年扣税更少，税后收入更多。']);

    const drawing = year(talvesk).locator('svg');
    const zones = drawing.locator('rect.zone');
    assert.equal(await zones.count(), kZones.length, 'a shaded box for each zone');
    assert.deepEqual(await zones.locator('title').allTextContents(), kZones, 'each box titled with its sentence');
    const best = drawing.locator('.mark.best circle');
    const custom = drawing.locator('.mark.custom circle');
    const first = await zones.first().boundingBox();
    const customX = await middle(custom);
    assert.ok(customX > first.x && customX < first.x + first.width, 'the custom mark in the first zone');
    assert.ok((await middle(best)) > first.x + first.width, 'the best mark beyond it');
    assert.ok((await middle(best)) < (await zones.nth(1).boundingBox()).x, 'and before the second');
  }));

// The drawing after a best plan for wages of `wages` a month, scrolled into view.
async function drawnFor(talvesk, wages) {
  await talvesk.typeInto(ids.IDC_WAGES, wages);
  await talvesk.press(ids.IDC_CALC_BEST);
  const drawing = year(talvesk).locator('svg.year-curve');
  await drawing.waitFor();
  await talvesk.page.evaluate(() => document.fonts.ready.then(() => undefined));
  await drawing.scrollIntoViewIfNeeded();
  return drawing;
}
const texts = (drawing, className) => drawing.locator(`text.${className}`).allTextContents();

test('the axes in 元: round figures, and a line at each change of level where the tax steps or bends', () =>
  withPage(site, async (talvesk) => {
    const drawing = await drawnFor(talvesk, '5000');
    assert.deepEqual(await texts(drawing, 'bonus-tick'), ['0', '1万', '2万', '3万', '4万', '5万', '6万']);
    assert.deepEqual(await texts(drawing, 'tax-tick'), ['0', '2000', '4000', '6000', '8000', '1万']);
    // The bonus's levels change above 6000 and 24000 (its twelfth above 500 and
    // 2000), the salary's below 36000, 30000 and 12000 (3000, 2500 and 4000 a month).
    assert.deepEqual(await texts(drawing, 'level-tick'), ['6000', '1.2万', '2.4万', '3万', '3.6万']);
    assert.deepEqual(await texts(drawing, 'axis-name'), ['全年扣税（元）', '年终奖（元）']);
    // The curve rises straight up on the bonus levels' lines.
    const levels = await drawing.locator('line.level').evaluateAll((lines) => lines.map((l) => Number(l.getAttribute('x1'))));
    const rises = await drawing.locator('polyline.curve').evaluate((line) => {
      const points = line.getAttribute('points').split(' ').map((p) => p.split(',').map(Number));
      return points.slice(1).filter(([x, y], i) => x === points[i][0] && y < points[i][1]).map(([x]) => x);
    });
    assert.deepEqual(rises, [levels[0], levels[2]], 'steps at 6000 and 24000');
  }));

test('the legend says what the curve, the shading, the lines and the marks stand for, as the sentences do', () =>
  withPage(site, async (talvesk) => {
    await drawnFor(talvesk, '5000');
    await talvesk.typeInto(ids.IDC_CUSTOM_BONUS, '10000');
    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await year(talvesk).locator('#year-legend li[data-legend="custom"]').waitFor();
    const legend = await year(talvesk).locator('#year-legend li').evaluateAll((items) =>
      items.map((li) => [li.dataset.legend, li.textContent]));
    assert.deepEqual(legend, [
      ['curve', '全年扣税'],
      ['zone', '全年扣税比区域左端多、税后收入比那时少的年终奖'],
      ['level', '税率变化处'],
      ['best', '最佳方案'],
      ['custom', '自定义方案'],
    ]);
    // The curve is the tax, so a shaded range is told in the tax and in what is left after it.
    const told = [legend[1][1], ...(await item(talvesk, 'zone').allTextContents()), ...(await item(talvesk, 'custom').allTextContents())];
    assert.equal(told.length, 4);
    for (const sentence of told)
      assert.match(sentence, /全年扣税.*(多|少).*税后收入.*(少|多)/, sentence);
  }));

// What the readout says and where the readout's line stands, once it says `sentence`.
async function expectReadout(talvesk, sentence) {
  const readout = year(talvesk).locator('#year-readout');
  await talvesk.page
    .waitForFunction((s) => document.querySelector('#year-readout')?.textContent === s, sentence, { timeout: 30000 })
    .catch(() => {});
  assert.equal(await readout.textContent(), sentence);
  const slider = talvesk.page.getByRole('slider');
  assert.equal(await slider.getAttribute('aria-valuetext'), sentence, 'the slider\'s value is the readout');
}
const readoutAt = (bonus, tax, left) => `年终奖 ${bonus} 时：全年扣税 ${tax}，税后收入 ${left}。`;

// Wages 5000: where the tax of an income of 60000 stands at the bonuses the keys reach.
const kReadoutKeys = [
  { key: 'ArrowRight', says: readoutAt('12100.00', '3275.04', '56724.96') },
  { key: 'ArrowLeft', says: readoutAt('12000.00', '3275.00', '56725.00') },
  { key: 'ArrowLeft', says: readoutAt('11900.00', '3280.00', '56720.00') },
  { key: 'PageUp', says: readoutAt('12000.00', '3275.00', '56725.00') },  // where the salary's level changes
  { key: 'PageUp', says: readoutAt('24000.00', '3275.00', '56725.00') },
  { key: 'PageUp', says: readoutAt('30000.00', '4675.00', '55325.00') },
  { key: 'PageDown', says: readoutAt('24000.00', '3275.00', '56725.00') },
  { key: 'Home', says: readoutAt('0.00', '3900.00', '56100.00') },
  { key: 'ArrowRight', says: readoutAt('100.00', '3890.00', '56110.00') },
  { key: 'End', says: readoutAt('60000.00', '8875.00', '51125.00') },
];

test('the readout by keyboard: 100 元 a step, stopping where a level changes, and level by level', () =>
  withPage(site, async (talvesk) => {
    const drawing = await drawnFor(talvesk, '5000');
    await expectReadout(talvesk, readoutAt('12000.00', '3275.00', '56725.00'));  // the best plan's bonus
    assert.equal(await drawing.getAttribute('tabindex'), '0', 'reached by Tab');
    await drawing.focus();
    for (const { key, says } of kReadoutKeys) {
      await talvesk.page.keyboard.press(key);
      await expectReadout(talvesk, `${says}`);
    }
    // Level by level from 0: at 6000, the bonus level's edge, the lower tax still;
    // a step beyond it pays the higher rate on the whole bonus.
    await talvesk.page.keyboard.press('Home');
    await talvesk.page.keyboard.press('PageUp');
    await expectReadout(talvesk, readoutAt('6000.00', '3300.00', '56700.00'));
    await talvesk.page.keyboard.press('ArrowRight');
    await expectReadout(talvesk, readoutAt('6100.00', '3570.00', '56430.00'));
  }));

// The middle of the level line `n` (in order of the bonus), in page pixels.
async function levelLine(drawing, n) {
  const box = await drawing.locator('line.level').nth(n).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 3 };
}

test('the readout by pointer: a bonus under the pointer, a change of level when the pointer is near it', () =>
  withPage(site, async (talvesk) => {
    const drawing = await drawnFor(talvesk, '5000');
    const at30000 = await levelLine(drawing, 3);
    await talvesk.page.mouse.move(at30000.x + 3, at30000.y);  // a hover, a few pixels off
    await expectReadout(talvesk, readoutAt('30000.00', '4675.00', '55325.00'));
    const at6000 = await levelLine(drawing, 0);
    await talvesk.page.mouse.click(at6000.x - 2, at6000.y);
    await expectReadout(talvesk, readoutAt('6000.00', '3300.00', '56700.00'));
    // Halfway between 0 and 1万's ticks (far from any level): 5000, to the yuan near it.
    const ticks = drawing.locator('line.axes');
    const [zero, tenThousand] = [await ticks.nth(0).boundingBox(), await ticks.nth(1).boundingBox()];
    await talvesk.page.mouse.move((zero.x + tenThousand.x) / 2 + 0.5, at6000.y);
    await talvesk.page.waitForFunction(() => /^年终奖 (49|50)\d\d\.00 时/.test(document.querySelector('#year-readout').textContent));
    // The readout's tax is the window's: a custom plan with the bonus the readout names.
    const [, bonus, tax] = (await year(talvesk).locator('#year-readout').textContent()).match(/^年终奖 (\S+) 时：全年扣税 (\S+)，/);
    await talvesk.typeInto(ids.IDC_CUSTOM_BONUS, bonus);
    await talvesk.press(ids.IDC_CALC_CUSTOM);
    await talvesk.expectTexts([ids.IDC_CUSTOM_BONUS, ids.IDC_CUSTOM_ANNUAL_TAX], [bonus, tax], 'the custom plan at the readout\'s bonus');
  }));

test('the readout by a tap on a phone', () =>
  withPage(site, async (talvesk) => {
    const drawing = await drawnFor(talvesk, '5000');
    const at24000 = await levelLine(drawing, 2);
    await talvesk.page.touchscreen.tap(at24000.x, at24000.y);
    await expectReadout(talvesk, readoutAt('24000.00', '3275.00', '56725.00'));
  }, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 }));

// Every label inside the drawing, none over another, none drawn smaller than 13 CSS px.
async function labelFaults(drawing) {
  return drawing.evaluate((svg) => {
    const frame = svg.getBoundingClientRect();
    const scale = svg.clientWidth / svg.viewBox.baseVal.width;
    const boxes = [...svg.querySelectorAll('text')].map((t) => ({ text: t.textContent, box: t.getBoundingClientRect(),
                                                              size: parseFloat(getComputedStyle(t).fontSize) * scale }));
    const faults = [];
    for (const { text, box, size } of boxes) {
      if (size < 13) faults.push(`"${text}" drawn at ${size} px`);
      if (box.left < frame.left - 0.5 || box.right > frame.right + 0.5 || box.top < frame.top - 0.5 || box.bottom > frame.bottom + 0.5)
        faults.push(`"${text}" from ${box.left}..${box.right} x ${box.top}..${box.bottom}, outside ${frame.left}..${frame.right} x ${frame.top}..${frame.bottom}`);
    }
    const ticks = boxes.filter((b, i) => svg.querySelectorAll('text')[i].classList.contains('tick'));
    ticks.forEach((a, i) => ticks.slice(i + 1).forEach((b) => {
      if (a.box.left < b.box.right && b.box.left < a.box.right && a.box.top < b.box.bottom && b.box.top < a.box.bottom)
        faults.push(`"${a.text}" over "${b.text}"`);
    }));
    return faults;
  });
}

// Incomes whose figures are long: 1.2e15, 1.2e16 and 1.2e308, near the largest
// a double holds (after its twelve months), on a desk and on the narrowest phone.
const kLongIncomes = [
  { wages: '1e14', width: 1280, topTax: '600万亿' },
  { wages: '1e15', width: 1280, topTax: '6000万亿' },
  { wages: '1e307', width: 1280, topTax: '6e+307' },
  { wages: '1e15', width: 320, topTax: '6000万亿' },
];
for (const { wages, width, topTax } of kLongIncomes) {
  test(`wages of ${wages} a month, ${width} px wide: every label inside the drawing, none over another, none small`, () =>
    withPage(site, async (talvesk) => {
      const drawing = await drawnFor(talvesk, wages);
      assert.deepEqual(await labelFaults(drawing), []);
      assert.equal((await texts(drawing, 'tax-tick')).at(-1), topTax, 'the tax axis\'s top label');
    }, { viewport: { width, height: 900 } }));
}

// No drawing for an income that is not a finite figure above 0: the sentence says why.
const kNoDrawing = [
  { name: 'an infinite income (1.#J)', wages: '1e308', box: null,
    title: '年薪 1.#J 不是有限的数，算不出各年终奖的扣税，所以不画图。' },
  { name: 'an income of 0', wages: '', box: windowCases.inputWrong,
    title: '年薪 0.00 不大于 0，没有可作年终奖的收入，所以不画图。' },
];
for (const { name, wages, box, title } of kNoDrawing) {
  test(`no drawing for ${name}, and a sentence saying why`, () =>
    withPage(site, async (talvesk) => {
      await talvesk.typeInto(ids.IDC_WAGES, wages);
      await talvesk.press(ids.IDC_CALC_BEST, box);
      await talvesk.page
        .waitForFunction((t) => document.querySelector('#year-title')?.textContent === t, title, { timeout: 30000 })
        .catch(() => {});
      assert.equal(await year(talvesk).locator('#year-title').textContent(), title);
      assert.equal(await year(talvesk).locator('svg').count(), 0, 'no drawing');
      assert.equal(await year(talvesk).locator('li').count(), 0, 'no marks, zones or legend');
    }));
}

// After two frames the picture has drawn whatever the last message asked of it.
const twoFrames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

test('the hint shows in the calculator view while the program runs, not over 批量计算 nor after the end', async () => {
  const context = await site.browser.newContext({ serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    await page.goto(site.server.origin + '/#batch');
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
    await page.locator('#batch[data-run="idle"]').waitFor();
    await twoFrames(page);
    assert.equal(await page.locator('#year').isVisible(), false, 'nothing of the picture over 批量计算');
    await page.getByRole('link', { name: '计算器' }).click();
    await page.locator('#year-title').waitFor();
    assert.equal(await page.locator('#year-title').textContent(), '按最佳方案的“计算”后，这里画出全年扣税随年终奖的变化。');
    const talvesk = new TalveskPage(page);
    await talvesk.control(ids.IDC_WAGES).focus();
    await page.keyboard.press('Escape');
    await talvesk.endedNotice().waitFor();
    await twoFrames(page);
    assert.equal(await page.locator('#year').isVisible(), false, 'nothing of the picture once the run has ended');
  } finally {
    await context.close();
  }
});
