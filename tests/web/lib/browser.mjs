// Debian's Chromium, headless, driven through playwright-core (no browser of its
// own is downloaded). The executable is TALVESK_CHROMIUM when set, else the first
// `chromium` on PATH.
import { createRequire } from 'node:module';
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

// playwright-core is installed by `npm ci` into the build folder, named by
// TALVESK_NODE_MODULES; beside the package's own files when run by hand.
const require = createRequire(join(process.env.TALVESK_NODE_MODULES ?? join(import.meta.dirname, '..', 'node_modules'), 'x.js'));
export const { chromium, devices } = require('playwright-core');

export function chromiumPath() {
  if (process.env.TALVESK_CHROMIUM) return process.env.TALVESK_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium or set TALVESK_CHROMIUM');
}

// A headless browser with nothing of its own reaching the network (no component
// updates, no field trials, no safe-browsing lists): every request the tests see
// comes from the page. Chromium refuses its sandbox as root, so only then is it off.
export function launchBrowser() {
  const args = [
    '--disable-background-networking',
    '--disable-quic',
    '--disable-component-update',
    '--disable-default-apps',
    '--disable-domain-reliability',
    '--disable-sync',
    '--metrics-recording-only',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-field-trial-config',
    '--disable-features=Translate,OptimizationHints,MediaRouter',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), args });
}
