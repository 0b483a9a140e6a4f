// The floor for the start-up benchmark: a bare HTML page with the same controls
// as template 102 (plain inputs, buttons, fieldsets and labels at their places)
// in the same font file as the site, no script. Written into a folder of its own
// with a copy of the site's font at the same path.
import { copyFileSync, mkdirSync, readdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { dialog, ids, kPixelsPerUnit } from '../../tests/web/lib/tables.mjs';

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function element(c) {
  const place = `left:${c.x * kPixelsPerUnit}px;top:${c.y * kPixelsPerUnit}px;width:${c.cx * kPixelsPerUnit}px;height:${c.cy * kPixelsPerUnit}px`;
  const hidden = c.visible ? '' : ' hidden';
  const id = ` data-control-id="${c.id}"`;
  switch (c.kind) {
    case 'edit':
      return `<input${id} style="${place}"${c.id === ids.IDC_WAGES ? ' autofocus' : ''}${hidden}>`;
    case 'button':
    case 'defbutton':
      return `<button${id} style="${place}"${hidden}>${escape(c.text)}</button>`;
    case 'group':
      return `<fieldset${id} style="${place}"${hidden}><legend>${escape(c.text)}</legend></fieldset>`;
    default:
      return `<span${id} style="${place}"${hidden}>${escape(c.text)}</span>`;
  }
}

// Writes `folder`/index.html and the site's font beside it; returns the folder.
export function writeBarePage(site, folder) {
  mkdirSync(folder, { recursive: true });
  const font = readdirSync(site, { recursive: true }).find((name) => name.endsWith('.woff2'));
  if (!font) throw new Error(`no .woff2 font in ${site}`);
  mkdirSync(join(folder, dirname(font)), { recursive: true });
  copyFileSync(join(site, font), join(folder, font));
  const calculator = dialog(ids.IDD_PAYPLAN_DIALOG);
  const html = `<!doctype html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>Talvesk</title>
<style>
@font-face { font-family: Song; src: url("${font}") format("woff2"); }
body { margin: 0; font: 16px Song, serif; }
.client { position: relative; width: ${calculator.cx * kPixelsPerUnit}px; height: ${calculator.cy * kPixelsPerUnit}px; }
.client > * { position: absolute; box-sizing: border-box; margin: 0; font: inherit; }
</style></head><body>
<div class="window" data-template-id="${calculator.id}"><div class="client">
${calculator.controls.filter((c) => c.kind !== 'icon').map(element).join('\n')}
</div></div></body></html>
`;
  writeFileSync(join(folder, 'index.html'), html);
  return folder;
}
