// What a screen reader finds in the page, through Chromium's accessibility tree:
// every edit, push button and group box of the calculator window by the name the
// desktops announce it by, and no hidden field.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSite, withPage } from './lib/talvesk_page.mjs';
import { windowCases } from './lib/tables.mjs';

let site;
before(async () => (site = await startSite()));
after(() => site.close());

const kRoles = { edit: 'textbox', button: 'button', group: 'group' };

test('each field, button and group box by its desktop name', () =>
  withPage(site, async (talvesk) => {
    const faults = [];
    for (const row of windowCases.accessibleNames) {
      const found = talvesk.client().getByRole(kRoles[row.kind], { name: row.name, exact: true });
      const ids = await found.evaluateAll((elements) => elements.map((e) => Number(e.getAttribute('data-control-id'))));
      if (ids.length !== 1 || ids[0] !== row.id) faults.push(`${row.kind} "${row.name}": ${ids.length} found (${ids}), not ${row.id}`);
    }
    assert.deepEqual(faults, []);
    // Only those: the hidden fields are not in the tree, whatever they hold.
    const named = windowCases.accessibleNames.filter((row) => row.kind === 'edit').length;
    assert.equal(await talvesk.client().getByRole('textbox').count(), named, 'the edits a screen reader finds');
  }));
