// 批量计算 as the tests drive it: the view opened from the page's link, a list
// chosen and its run waited for, and what the view then shows.
import { readFileSync } from 'node:fs';
import { TalveskPage } from './talvesk_page.mjs';

export const kWorkbookType = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

// The calculator's page of `site` with 批量计算 opened from its link, its worker ready.
export async function openBatch(site, contextOptions = {}) {
  const talvesk = await TalveskPage.open(site, contextOptions);
  const page = talvesk.page;
  page.on('dialog', (dialog) => talvesk.failures.push(new Error(`a dialog opened: ${dialog.message()}`)));
  await page.getByRole('link', { name: '批量计算' }).click();
  await page.locator('#batch[data-run="idle"]').waitFor();
  return talvesk;
}

// What the link `selector` downloads: its suggested name and its bytes.
export async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.locator(selector).click()]);
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

// Chooses the list `name` holding `bytes`, waits for the run's end and returns
// what the view shows, and the downloaded plans when offered. `safeCsv`
// unset leaves the page's default.
export async function plan(page, name, bytes, { keepGoing = false, format = 'csv', safeCsv } = {}) {
  await page.locator('#batch-keep-going').setChecked(keepGoing);
  await page.locator('#batch-format').selectOption(format);
  if (safeCsv !== undefined) await page.locator('#batch-safe-csv').setChecked(safeCsv);
  const mimeType = name.endsWith('.xlsx') ? kWorkbookType : 'text/csv';
  await page.locator('#batch-file').setInputFiles({ name, mimeType, buffer: bytes });
  await page.locator('#batch[data-run="ended"]').waitFor();
  const messages = (await page.locator('#batch-messages').textContent()).split('\n').filter(Boolean);
  const status = await page.locator('#batch-status').textContent();
  const plans = (await page.locator('#batch-download').isVisible()) ? await download(page, '#batch-download') : null;
  return { messages, status, plans };
}
