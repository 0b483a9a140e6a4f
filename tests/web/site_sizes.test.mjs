// The site within its size budgets: the page's code gzipped and the font subset.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { siteSizes, report, kCodeBudget, kFontBudget } from '../../bench/web/site_sizes.mjs';

test('the page code and the font within their budgets', () => {
  const sizes = siteSizes(process.env.TALVESK_SITE);
  console.log(report(sizes));
  assert.ok(sizes.files.some((f) => f.path.endsWith('.wasm')), 'the site has its wasm');
  assert.ok(sizes.font > 0, 'the site has its font');
  assert.ok(sizes.code <= kCodeBudget, `page code ${sizes.code} bytes gzipped, over ${kCodeBudget}`);
  assert.ok(sizes.font <= kFontBudget, `font ${sizes.font} bytes, over ${kFontBudget}`);
});
