// The page as a person sees it, for the browser tests: open it, find the
// window's controls by their control IDs, type and click as a person does, and
// wait for what the page shows. The page's DOM contract is docs/web-page.md.
import assert from 'node:assert/strict';
import { launchBrowser } from './browser.mjs';
import { serveSite } from './site_server.mjs';
import { ids } from './tables.mjs';

// One served site and one browser for a test file; each test opens its page in a
// fresh browser context (a new visitor: empty cache, no service worker).
export async function startSite() {
  const server = await serveSite(process.env.TALVESK_SITE);
  const browser = await launchBrowser();
  return {
    server,
    browser,
    async close() {
      await browser.close();
      await server.stop();
    },
  };
}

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

  window() {
    return this.page.locator(`[data-dialog-id="${ids.IDD_PAYPLAN_DIALOG}"]`);
  }
  control(id) {
    return this.window().locator(`[data-control-id="${id}"]`);
  }

  async waitReady() {
    await this.page.waitForFunction(
      (first) => document.activeElement?.getAttribute('data-control-id') === String(first),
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
  // Waits (a few seconds at most) until the controls show `expected`, then
  // compares, so that a failure shows what they hold.
  async expectTexts(controls, expected, what) {
    const selectors = controls.map((id) => `[data-dialog-id="${ids.IDD_PAYPLAN_DIALOG}"] [data-control-id="${id}"]`);
    await this.page
      .waitForFunction(
        ([selectors, expected]) => selectors.every((s, i) => document.querySelector(s)?.value === expected[i]),
        [selectors, expected],
        { timeout: 5000 },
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

  async focusedId() {
    return this.page.evaluate(() => document.activeElement?.getAttribute('data-control-id') ?? null);
  }

  // The modal message box, whichever is open: its text, captioned "Talvesk", 确定.
  messageBox() {
    return this.page.locator('dialog[open][data-message-box]');
  }
  async messageText() {
    return this.messageBox().locator('[data-message-text]').innerText();
  }
  aboutBox() {
    return this.page.locator(`[data-dialog-id="${ids.IDD_ABOUTBOX}"]`);
  }
  windowMenu() {
    return this.page.getByRole('menu');
  }
  menuItem(name) {
    return this.windowMenu().getByRole('menuitem', { name, exact: true });
  }
  titleBar() {
    return this.page.locator('[data-title-bar]');
  }
  // The whole window: its title bar and its client area.
  frame() {
    return this.titleBar().locator('xpath=..');
  }
  titleIcon() {
    return this.page.locator('[data-title-icon]');
  }
  // What the page shows once the program has ended, with its button to start it again.
  endedNotice() {
    return this.page.locator('[data-ended]');
  }
}
