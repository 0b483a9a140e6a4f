// A workbook bomb for the page's memory benchmark: a small workbook whose sheet
// inflates to gigabytes of blanks (spaces between its rows, which any XML
// reader takes as nothing), deflated as tightly as deflate goes (about 1,000
// to 1), ZIP64 where the sheet passes 4 GiB. The sheet holds a header and one
// employee, so that a reader that keeps up plans one row.
//   writeWorkbookBomb(path, blankBytes) -> the file's size
// The blanks are deflated a mebibyte at a time, each flushed whole, so that one
// such block repeated is the stream: gigabytes are written in seconds.
import { closeSync, openSync, writeSync } from 'node:fs';
import { constants, crc32, deflateRawSync } from 'node:zlib';

const kRelationships = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const kFixedParts = [
  ['[Content_Types].xml', '<?xml version="1.0"?><Types/>'],
  ['_rels/.rels', `<Relationships><Relationship Id="rId1" Type="${kRelationships}/officeDocument" ` +
    'Target="xl/workbook.xml"/></Relationships>'],
  ['xl/workbook.xml', '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ' +
    `xmlns:r="${kRelationships}"><sheets><sheet name="名单" sheetId="1" r:id="rId1"/></sheets></workbook>`],
  ['xl/_rels/workbook.xml.rels', `<Relationships><Relationship Id="rId1" Type="${kRelationships}/worksheet" ` +
    'Target="worksheets/sheet1.xml"/></Relationships>'],
];
const kSheetStart = '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' +
  '<row r="1"><c r="A1" t="inlineStr"><is><t>工号</t></is></c><c r="B1" t="inlineStr"><is><t>wages</t></is></c></row>' +
  '<row r="2"><c r="A2" t="inlineStr"><is><t>T1</t></is></c><c r="B2"><v>5000</v></c></row>';
const kSheetEnd = '</sheetData></worksheet>';
const kBlock = 1 << 20;

const u16 = (n) => { const b = Buffer.alloc(2); b.writeUInt16LE(n); return b; };
const u32 = (n) => { const b = Buffer.alloc(4); b.writeUInt32LE(n); return b; };
const u64 = (n) => { const b = Buffer.alloc(8); b.writeBigUInt64LE(BigInt(n)); return b; };

// A part's local header and directory entry; ZIP64 fields where a size passes 4 GiB.
function headers(name, { crc, packed, size, offset, deflated }) {
  const wide = size >= 0xFFFFFFFF || packed >= 0xFFFFFFFF;
  const nameBytes = Buffer.from(name);
  const extra = wide ? Buffer.concat([u16(1), u16(16), u64(size), u64(packed)]) : Buffer.alloc(0);
  const common = [u16(wide ? 45 : 20), u16(0x0800), u16(deflated ? 8 : 0), u16(0), u16(0x21), u32(crc),
    u32(wide ? 0xFFFFFFFF : packed), u32(wide ? 0xFFFFFFFF : size), u16(nameBytes.length), u16(extra.length)];
  const local = Buffer.concat([u32(0x04034b50), ...common, nameBytes, extra]);
  const entry = Buffer.concat([u32(0x02014b50), u16(wide ? 45 : 20), ...common, u16(0), u16(0), u16(0), u32(0),
    u32(offset), nameBytes, extra]);
  return { local, entry };
}

export function writeWorkbookBomb(path, blankBytes) {
  const blocks = Math.max(1, Math.round(blankBytes / kBlock));
  const blanks = Buffer.alloc(kBlock, ' ');
  const flushed = { level: 9, finishFlush: constants.Z_FULL_FLUSH };
  const start = deflateRawSync(Buffer.from(kSheetStart), flushed);
  const block = deflateRawSync(blanks, flushed);
  const end = deflateRawSync(Buffer.from(kSheetEnd));
  let crc = crc32(kSheetStart);
  for (let i = 0; i < blocks; ++i) crc = crc32(blanks, crc);
  crc = crc32(kSheetEnd, crc);

  const out = openSync(path, 'w');
  let at = 0;
  const put = (bytes) => { writeSync(out, bytes); at += bytes.length; };
  const entries = [];
  for (const [name, text] of kFixedParts) {
    const bytes = Buffer.from(text);
    const part = headers(name, { crc: crc32(bytes), packed: bytes.length, size: bytes.length, offset: at });
    entries.push(part.entry);
    put(part.local);
    put(bytes);
  }
  const size = Buffer.byteLength(kSheetStart) + blocks * kBlock + Buffer.byteLength(kSheetEnd);
  const packed = start.length + blocks * block.length + end.length;
  const sheet = headers('xl/worksheets/sheet1.xml', { crc, packed, size, offset: at, deflated: true });
  entries.push(sheet.entry);
  put(sheet.local);
  put(start);
  const run = Buffer.concat(Array(64).fill(block));  // fewer writes
  for (let i = 0; i < blocks; i += 64) put(i + 64 <= blocks ? run : run.subarray(0, (blocks - i) * block.length));
  put(end);
  const directory = at;
  for (const entry of entries) put(entry);
  put(Buffer.concat([u32(0x06054b50), u16(0), u16(0), u16(entries.length), u16(entries.length),
    u32(at - directory), u32(directory), u16(0)]));
  closeSync(out);
  return at;
}
