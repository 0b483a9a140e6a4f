// The tables the desktop tests read, as the build wrote them from the C++
// headers and the resource script (case_tables_json): TALVESK_WEB_CASES names the file.
import { readFileSync } from 'node:fs';

const path = process.env.TALVESK_WEB_CASES;
if (!path) throw new Error('TALVESK_WEB_CASES must name the cases.json written by the build');
const tables = JSON.parse(readFileSync(path, 'utf8'));

// Control and resource numbers by their names in resources/resource.h.
export const ids = tables.ids;
export const { window: windowCases, plans: planCases } = tables;
export const dialog = (id) => tables.dialogs.find((d) => d.id === id);
// Two CSS pixels a dialog unit at 100 %: the desktops' 8 x 16 base units.
export const kPixelsPerUnit = 2;
