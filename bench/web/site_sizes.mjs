// The site's sizes as a browser fetches them compressed: the page's code (HTML,
// JS, wasm, CSS, each gzipped at level 9) and the font (WOFF2, compressed
// already), beside their budgets. Sizes are deterministic for a build, so the
// same figures serve as a report and as the budget test's. The batch view's files
// (batch/) are counted apart: the calculator's load does not carry them (they
// are fetched in the background once it runs, or when the view is opened).
//   node bench/web/site_sizes.mjs [SITE]   (default build-web/site)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, relative } from 'node:path';
import { gzipSync, constants } from 'node:zlib';
import { fileURLToPath } from 'node:url';

export const kCodeBudget = 150 * 1024;
export const kFontBudget = 100 * 1024;

const kCode = new Set(['.html', '.js', '.mjs', '.wasm', '.css']);
const kFont = new Set(['.woff2', '.woff', '.ttf', '.otf']);

function* files(dir) {
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) yield* files(path);
    else yield path;
  }
}

// Every file of `site`, with its size and the part it belongs to:
//   { files: [{ path, part, bytes, sent }], code, font, other, batchView }
// where `sent` is what crosses the network (gzipped for code, as stored for
// fonts and the rest) and code/font/other/batchView add up `sent`.
export function siteSizes(site) {
  const result = { files: [], code: 0, font: 0, other: 0, batchView: 0 };
  for (const path of files(site)) {
    const body = readFileSync(path);
    const ext = extname(path);
    const inView = relative(site, path).startsWith('batch/');
    const part = inView ? 'batchView' : kCode.has(ext) ? 'code' : kFont.has(ext) ? 'font' : 'other';
    const sent = part === 'code' || inView ? gzipSync(body, { level: constants.Z_BEST_COMPRESSION }).length : body.length;
    result.files.push({ path: relative(site, path), part, bytes: body.length, sent });
    result[part] += sent;
  }
  return result;
}

const kib = (n) => `${(n / 1024).toFixed(1)} KB`;

export function report(sizes) {
  const lines = sizes.files.map((f) => `${f.path.padEnd(28)} ${f.part.padEnd(6)} ${kib(f.bytes).padStart(10)} ${kib(f.sent).padStart(10)} sent`);
  lines.push(`page code, gzipped: ${kib(sizes.code)} (budget ${kib(kCodeBudget)})`);
  lines.push(`font subset:        ${kib(sizes.font)} (budget ${kib(kFontBudget)})`);
  lines.push(`everything else:    ${kib(sizes.other)}`);
  lines.push(`批量计算 view, gzipped, after the calculator's load: ${kib(sizes.batchView)}`);
  return lines.join('\n');
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] ?? join(import.meta.dirname, '..', '..', 'build-web', 'site');
  console.log(report(siteSizes(site)));
}
