// The page as a person sees it, for the browser tests: open it, find the
// window's controls by their control IDs, type and click as a person does, and
// wait for what the page shows. The page's DOM contract is docs/web-page.md.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser } from './browser.mjs';
import { serveSite } from './site_server.mjs';
import { ids, windowCases } from './tables.mjs';

// One served site and one browser for a test file; each test opens its page in a
// fresh browser context (a new visitor: empty cache, no service worker).
export async function startSite() {
  const server = await serveSite(process.env.TALVESK_SITE);
  const browser = await launchBrowser();
  return {
    server,
    browser,
    // What the page asked of the server after its first `count` requests. The tab's
    // icon is left out: the browser fetches it on its own schedule, at times well
    // after the load, and it carries nothing of the page's.
    requestsSince: (count) => server.requests.slice(count).filter((r) => r.path !== '/talvesk-32.png'),
    async close() {
      await browser.close();
      await server.stop();
    },
  };
}

// Waits (a minute at most) until the service worker of `page` has kept every
// file of the 批量计算 view (the site's batch/ folder), which it fetches in the
// background once the calculator runs.
export async function waitViewKept(page) {
  const names = readdirSync(join(process.env.TALVESK_SITE, 'batch')).map((name) => `batch/${name}`);
  const kept = (names) => Promise.all(names.map((name) => caches.match(name))).then((hits) => hits.every(Boolean));
  for (const deadline = Date.now() + 60000; !(await page.evaluate(kept, names));) {
    if (Date.now() > deadline) assert.fail('the service worker did not keep the view\'s files');
    await page.waitForTimeout(100);
  }
}

// A CSS selector of the calculator window's control `id`.
export const controlSelector = (id) =>
  `.window[data-template-id="${ids.IDD_PAYPLAN_DIALOG}"] .client [data-control-id="${id}"]`;

// Opens the page in a fresh context, runs body(talvesk), checks that the page
// raised no script error, and closes the context whatever happened.
export async function withPage(site, body, contextOptions = {}) {
  const talvesk = await TalveskPage.open(site, contextOptions);
  try {
    await body(talvesk);
    assert.deepEqual(talvesk.failures, [], 'no script error');
  } finally {
    await talvesk.close();
  }
}

export class TalveskPage {
  constructor(page) {
    this.page = page;
  }

  // A fresh context and page, navigated to the site and waited on until the
  // program runs: the focus is in the first entry field.
  static async open(site, contextOptions = {}, path = '/') {
    const context = await site.browser.newContext({ serviceWorkers: 'block', ...contextOptions });
    const page = await context.newPage();
    const failures = [];
    page.on('pageerror', (error) => failures.push(error));
    const talvesk = new TalveskPage(page);
    talvesk.context = context;
    talvesk.failures = failures;
    await page.goto(site.server.origin + path);
    await talvesk.waitReady();
    return talvesk;
  }

  async close() {
    await this.context.close();
  }

  // The calculator window: its title bar and client area.
  window() {
    return this.page.locator(`.window[data-template-id="${ids.IDD_PAYPLAN_DIALOG}"]`);
  }
  client() {
    return this.window().locator('.client');
  }
  control(id) {
    return this.page.locator(controlSelector(id));
  }

  // The program runs and the focus is in the first entry field, as when the
  // window opens on the desktop.
  async waitReady() {
    await this.page.waitForFunction(
      (first) =>
        document.documentElement.dataset.state === 'running' &&
        document.activeElement?.getAttribute('data-control-id') === String(first),
      ids.IDC_WAGES,
    );
  }

  // Clicks into a field, selects what it holds and types `text` over it (an
  // empty text leaves the field empty).
  async typeInto(id, text) {
    const field = this.control(id);
    await field.click();
    await this.page.keyboard.press('Control+A');
    if (text) await this.page.keyboard.type(text);
    else await this.page.keyboard.press('Delete');
  }
  async click(id) {
    await this.control(id).click();
  }
  async text(id) {
    return this.control(id).inputValue();
  }
  async texts(controls) {
    return Promise.all(controls.map((id) => this.text(id)));
  }
  // Waits (half a minute at most: only a failing run waits that long) until the controls show `expected`, then
  // compares, so that a failure shows what they hold.
  async expectTexts(controls, expected, what) {
    const selectors = controls.map((id) => controlSelector(id));
    await this.page
      .waitForFunction(
        ([selectors, expected]) => selectors.every((s, i) => document.querySelector(s)?.value === expected[i]),
        [selectors, expected],
        { timeout: 30000 },
      )
      .catch(() => {});
    assert.deepEqual(await this.texts(controls), expected, what);
  }

  // Clicks `button`; when `expectedBox` is given, a message box must show that
  // text and close with Enter; otherwise none may open (checked by the caller's
  // next wait on the results, after which a box would be too late).
  async press(button, expectedBox) {
    await this.click(button);
    if (!expectedBox) return;
    await this.messageBox().waitFor();
    assert.equal(await this.messageText(), expectedBox);
    await this.page.keyboard.press('Enter');
    await this.messageBox().waitFor({ state: 'detached' });
  }

  // Wages of 5000 typed, 计算 of the best plan and then of the custom plan
  // pressed, and waited on until both plans and the picture of the year show.
  async showBothPlans() {
    await this.typeInto(ids.IDC_WAGES, '5000');
    await this.press(ids.IDC_CALC_BEST);
    await this.press(ids.IDC_CALC_CUSTOM);
    await this.expectTexts(windowCases.customGridIds, windowCases.wages5000FirstCustom, 'the custom plan');
    await this.page.locator('#year figure').waitFor();
  }

  async focusedId() {
    return this.page.evaluate(() => document.activeElement?.getAttribute('data-control-id') ?? null);
  }

  // The modal message box, captioned "Talvesk", with 确定.
  messageBox() {
    return this.page.locator('dialog.message-box[open]');
  }
  async messageText() {
    return this.messageBox().locator('.message-text').innerText();
  }
  aboutBox() {
    return this.page.locator(`dialog[data-template-id="${ids.IDD_ABOUTBOX}"][open]`);
  }
  // The window menu that is open (each window has its own, hidden when closed).
  windowMenu() {
    return this.page.locator('.window-menu[role="menu"]:not([hidden])');
  }
  menuItem(name) {
    return this.windowMenu().getByRole('menuitem', { name, exact: true });
  }
  titleBar() {
    return this.window().locator('.title-bar');
  }
  titleIcon() {
    return this.titleBar().locator('.window-icon');
  }
  // What the page shows once the program has ended, with its button to start it again.
  endedNotice() {
    return this.page.locator('#ended');
  }
  restartButton() {
    return this.page.locator('#restart');
  }
}
