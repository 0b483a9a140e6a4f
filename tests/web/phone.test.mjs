// On a phone (390 x 844 CSS px, touch): the window as wide as the screen, a tap
// working as a click, and a long press on the title bar opening the window menu.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { ids, windowCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

// (The stacked layout itself: layout_narrow.test.mjs.)
test('the window as wide as the screen, pinch-zoom the reader\'s', () =>
  withPage(site, async (talvesk) => {
    const frame = await talvesk.window().boundingBox();
    assert.deepEqual([frame.x, frame.width], [0, 390], 'the window from edge to edge');
    // Pinch-zoom stays the reader's: the page does not forbid scaling.
    const viewport = await talvesk.page.locator('meta[name="viewport"]').getAttribute('content');
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?\b/);
    const scrolls = await talvesk.page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(scrolls <= 390, `the page ${scrolls} px wide`);
  }, kPhone));

test('taps work as clicks', () =>
  withPage(site, async (talvesk) => {
    await talvesk.control(ids.IDC_WAGES).tap();
    await talvesk.page.keyboard.type('5000');
    await talvesk.control(ids.IDC_CALC_BEST).tap();
    await talvesk.expectTexts(windowCases.bestGridIds, windowCases.wages5000Best, 'the best plan');
    await talvesk.control(ids.IDC_CALC_NOTES).tap();
    await talvesk.messageBox().waitFor();
    await talvesk.messageBox().getByRole('button', { name: '确定' }).tap();
    await talvesk.messageBox().waitFor({ state: 'detached' });
  }, kPhone));

test('a long press on the title bar opens the window menu', () =>
  withPage(site, async (talvesk) => {
    const bar = await talvesk.titleBar().boundingBox();
    const point = { x: bar.x + bar.width / 2, y: bar.y + bar.height / 2 };
    const touch = await talvesk.context.newCDPSession(talvesk.page);
    // The finger stays down until the menu shows: a long press, however long the page wants.
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await talvesk.windowMenu().waitFor();
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await talvesk.menuItem(windowCases.aboutEntry).tap();
    await talvesk.aboutBox().waitFor();
    await talvesk.aboutBox().getByRole('button', { name: '确定' }).tap();
    await talvesk.aboutBox().waitFor({ state: 'detached' });
    assert.ok(await talvesk.window().isVisible());
  }, kPhone));
