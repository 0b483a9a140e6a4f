// The page's window after a best plan for wages of 5000, compared control by
// control with the Linux program's screenshot (docs/talvesk.png) by the tool
// that compares the Windows one: frames on the controls' edges, texts of the
// same place and width, the red behind the annual tax. The page's picture is
// kept as TALVESK_WEB_WORK/talvesk-web.png, and written to
// $TALVESK_WEB_SCREENSHOT_OUT too when that is set (scripts/screenshot.sh).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { startSite, TalveskPage } from './lib/talvesk_page.mjs';
import { ids, windowCases } from './lib/tables.mjs';
import { pngToPpm } from './lib/pixels.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

test('the window matches the Linux one control by control', async () => {
  const work = process.env.TALVESK_WEB_WORK;
  mkdirSync(work, { recursive: true });
  const talvesk = await TalveskPage.open(site, { viewport: { width: 1200, height: 760 }, deviceScaleFactor: 1 });
  try {
    await talvesk.typeInto(ids.IDC_WAGES, '5000');
    await talvesk.press(ids.IDC_CALC_BEST);
    await talvesk.expectTexts(windowCases.bestGridIds, windowCases.wages5000Best, 'the best plan');
    await talvesk.page.evaluate(() => document.fonts.ready.then(() => undefined));

    writeFileSync(join(work, 'web.ppm'), pngToPpm(await talvesk.client().screenshot()));
    writeFileSync(join(work, 'linux.ppm'), pngToPpm(readFileSync(process.env.TALVESK_LINUX_SCREENSHOT)));
    const whole = join(work, 'talvesk-web.png');
    // The whole window for the README: its title bar and client area.
    await talvesk.window().screenshot({ path: whole });

    const compared = spawnSync(process.env.TALVESK_COMPARE_SCREENSHOTS, [join(work, 'linux.ppm'), join(work, 'web.ppm'), '0', '0', 'the web page'], {
      encoding: 'utf8',
    });
    console.log(compared.stdout);
    assert.equal(compared.status, 0, compared.stdout.split('\n').filter((l) => l.startsWith('FAULT')).join('\n'));
    if (process.env.TALVESK_WEB_SCREENSHOT_OUT) copyFileSync(whole, process.env.TALVESK_WEB_SCREENSHOT_OUT);
  } finally {
    await talvesk.close();
  }
});
