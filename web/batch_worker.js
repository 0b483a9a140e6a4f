// The worker of 批量计算: loads the batch module (then posts { kind: 'ready',
// columns }, the columns a list may hold as --help lists them, or
// { kind: 'unavailable' } when its files cannot be had); writes the sample list
// it is asked for ({ sample: 'csv' or 'xlsx' }), posting back
//   { kind: 'sample', format, list }    the list as a Blob;
// and plans each staff list (a File) it is sent, posting back
//   { kind: 'progress', done, total }   after each slice (bytes read of the list),
//   { kind: 'problem', problem }        each problem as the run finds it: its line,
//                                       cell and column, its message's id (kind) and
//                                       parameters, and its words (text),
//   { kind: 'end', status, plans, result }  the exit status, the plans (a Blob of
//                                       the CSV or workbook, or null when none may be
//                                       kept) and the run's result: its counts, the
//                                       year's tax totalled, the plans' first rows,
//                                       the columns as taken, how the list was read,
//                                       what was written and the summary's lines.
// A CSV list is read a slice at a time (a mebibyte). A workbook is read by the
// module's own workbook reader: it reads the archive's directory from the file
// itself (FileReaderSync: a worker may read a File at any offset at once) and
// names the parts it needs one after the other; each part's stored bytes are
// streamed through the browser's own inflater (DecompressionStream) into the
// module, in pieces, a small slice at a time and each piece given back once
// taken, so that a sheet of any length, a workbook bomb's gigabytes of blanks
// too, takes the same memory. (Not
// an npm library's reader: the module's is the command's, with its refusals,
// its cells named in A1 form and its General text of numbers, to the byte.)
// The plans are gathered as Blobs, which the browser keeps outside the worker's
// memory, so a list of any length plans in the same memory. The plans'
// workbook's sheet is compressed by the browser's own raw deflate
// (CompressionStream), fed the sheet's XML as the module writes it and caught up
// with between pieces of the list, so that its queue stays short; every other
// byte of the workbook is the module's. Cancelling is ending the worker.
'use strict';
// The module's files (its loader, its wasm) may be missing offline, as this
// script's own may: the page then hears that the view is unavailable.
let hasLoader = true;
try {
  importScripts('talvesk-batch.js');
} catch {
  hasLoader = false;
}

// talvesk_batch_end's answer while the sheet's compressed size is awaited.
const kWaitingForDeflate = -1;

let module = null;
let pieces = [];
let list = null;  // the File being planned
let sheet = null;  // the sheet's compression: { writer, size (a promise of its compressed bytes' count) }
let result = null;  // the run's, once it has ended
let sample = [];  // the sample list's pieces as they are written
const json = (bytes) => JSON.parse(new TextDecoder('utf-8').decode(bytes));

// Gives back a chunk of the browser's inflater or compressor once it has been
// taken, instead of leaving it to the garbage collector: each is a buffer of its
// own, which the collector came for so late that a workbook bomb (3 GB of
// blanks) held 400 MB of them at once. A buffer transferred in a message to a
// port whose other end is closed is detached here and dropped with the
// message, freed at once.
const dropped = new MessageChannel();
dropped.port2.close();
function release(chunk) {
  try {
    dropped.port1.postMessage(null, [chunk.buffer]);
  } catch {
    // A buffer that cannot be transferred waits for the collector.
  }
}

// A piece of the sheet to compress, copied (the view is of the module's memory,
// which the next piece reuses) into a buffer that goes back to the pool once
// the compressor has taken the piece in: a long sheet leaves no trail of copies
// for the garbage collector to catch up with (fresh copies held a hundred
// megabytes more at the peak for 100,000 rows).
const kPiece = 1 << 19;
const pool = [];
function deflatePiece(bytes) {
  const pooled = bytes.length <= kPiece;
  const buffer = pooled ? (pool.pop() ?? new Uint8Array(kPiece)) : new Uint8Array(bytes.length);
  const piece = buffer.subarray(0, bytes.length);
  piece.set(bytes);
  sheet.writer.write(piece).then(() => pooled && pool.push(buffer), () => {});
}

// Starts compressing the sheet; its compressed bytes take the plans' next place.
function beginSheet() {
  const stream = new CompressionStream('deflate-raw');
  const slot = pieces.push(null) - 1;
  const reader = stream.readable.getReader();
  const size = (async () => {
    const parts = [];
    let count = 0;
    for (;;) {
      const { value, done } = await reader.read();
      if (done) break;
      parts.push(new Blob([value]));
      count += value.length;
      release(value);
    }
    pieces[slot] = new Blob(parts);
    return count;
  })();
  size.catch(() => {});  // a run that keeps no plans aborts it
  sheet = { writer: stream.writable.getWriter(), size };
}

function load() {
  if (!module) {
    module = createTalveskBatch({
      // The Blob copies the bytes as it is made: no buffer of ours in between.
      onPlans(bytes) { pieces.push(new Blob([bytes])); },
      onProblem(bytes) { postMessage({ kind: 'problem', problem: json(bytes) }); },
      onResult(bytes) { result = json(bytes); },
      onSample(bytes) { sample.push(new Blob([bytes])); },
      readList(offset, size) {
        return new Uint8Array(new FileReaderSync().readAsArrayBuffer(list.slice(offset, offset + size)));
      },
      onDeflateBegin: beginSheet,
      onDeflate: deflatePiece,
      onDeflateEnd() { sheet.writer.close().catch(() => {}); },
    });
  }
  return module;
}

// A C string in the module's memory; the caller frees it.
function cString(m, text) {
  const bytes = new TextEncoder().encode(text);
  const at = m._malloc(bytes.length + 1);
  m.HEAPU8.set(bytes, at);
  m.HEAPU8[at + bytes.length] = 0;
  return at;
}

// A Blob's bytes a slice at a time into `take(bytes)`, until they end or it
// returns false, read into one buffer used over and over (a stream's own reader
// into a buffer of ours), so that a long list leaves no trail of buffers behind it.
async function readSlices(blob, take) {
  const reader = blob.stream().getReader({ mode: 'byob' });
  let buffer = new ArrayBuffer(1 << 20);
  for (;;) {
    const { value, done } = await reader.read(new Uint8Array(buffer));
    if (done) break;
    if ((await take(value)) === false) {
      reader.cancel().catch(() => {});
      break;
    }
    buffer = value.buffer;
  }
}

// Copies `bytes` into the module's space, as much at a time as it holds, each
// handed on by `read(filled)`; false as soon as `read` wants no more. The
// plans' sheet's compressor catches up before the next piece adds to its queue.
async function feed(m, bytes, read) {
  for (let at = 0; at < bytes.length;) {
    const room = Math.min(m._talvesk_batch_space_size(), bytes.length - at);
    m.HEAPU8.set(bytes.subarray(at, at + room), m._talvesk_batch_space());
    if (read(room) === 0) return false;
    at += room;
    if (sheet) await sheet.writer.ready;
  }
  return true;
}

async function readCsv(m, file) {
  let done = 0;
  await readSlices(file, async (bytes) => {
    await feed(m, bytes, (filled) => m._talvesk_batch_read(filled));
    done += bytes.length;
    postMessage({ kind: 'progress', done, total: file.size });
  });
}

// A deflated part's stored bytes go to the inflater in slices this long, each
// once the inflater's output of the one before has been taken: it puts all that
// a slice inflates to in its queue at once, and deflate reaches 1,032 to 1, so
// that a slice of the file's own stream (up to 2 MB) of a workbook bomb queued
// gigabytes. A slice then yields at most 17 MB.
const kInflateSlice = 1 << 14;

// The content of the part whose stored bytes are `stored` (a Blob) into
// `take(bytes)` (which returns false once no more is wanted), inflated first
// when `deflated`; `counted(n)` hears of each slice of stored bytes read.
// Resolves false when the stored bytes did not inflate.
async function readPart(stored, deflated, take, counted) {
  if (!deflated) {
    return readSlices(stored, (bytes) => {
      counted(bytes.length);
      return take(bytes);
    }).then(() => true, () => false);
  }
  const inflater = new DecompressionStream('deflate-raw');
  const writer = inflater.writable.getWriter();
  const reader = inflater.readable.getReader();
  let wanted = true;
  // Each write resolves once its slice has been inflated, which waits for the
  // reader below to have taken the slice before it: the slices of the file's
  // buffer are then free to be read over.
  const writing = (async () => {
    await readSlices(stored, async (bytes) => {
      counted(bytes.length);
      for (let at = 0; at < bytes.length && wanted; at += kInflateSlice)
        await writer.write(bytes.subarray(at, at + kInflateSlice));
      return wanted;
    });
    if (wanted) await writer.close();
  })();
  writing.catch((error) => writer.abort(error).catch(() => {}));  // the reader hears of it
  try {
    for (;;) {
      const { value, done } = await reader.read();
      if (done) break;
      const more = await take(value);
      release(value);
      if (!more) {
        wanted = false;
        reader.cancel().catch(() => {});
        break;
      }
    }
  } catch {
    return false;  // the stored bytes are not deflated data
  }
  await writing.catch(() => {});  // a cancelled inflater refuses the writes
  return true;
}

// The workbook's parts as the module asks for them, each inflated as it is
// read from the file; progress counts the stored bytes read.
async function readWorkbook(m, file) {
  let done = 0;
  const counted = (count) => {
    done += count;
    postMessage({ kind: 'progress', done, total: file.size });
  };
  const take = (bytes) => feed(m, bytes, (filled) => m._talvesk_batch_take(filled));
  while (m._talvesk_batch_next_part()) {
    const offset = m._talvesk_batch_part_offset();
    const stored = file.slice(offset, offset + m._talvesk_batch_part_packed());
    const inflated = await readPart(stored, m._talvesk_batch_part_deflated(), take, counted);
    if (!m._talvesk_batch_end_part(inflated ? 1 : 0)) break;
  }
}

// The columns a list may hold, from the module's table.
function columns(m) {
  const at = m._talvesk_batch_columns();
  return json(m.HEAPU8.subarray(at, m.HEAPU8.indexOf(0, at)));
}

function writeSample(m, format) {
  sample = [];
  m._talvesk_batch_sample(format === 'xlsx' ? 1 : 0);
  const type = format === 'xlsx' ? 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' : 'text/csv';
  postMessage({ kind: 'sample', format, list: new Blob(sample, { type }) });
  sample = [];
}

async function plan(m, file, outputName, keepGoing, safeCsv, xlsx) {
  pieces = [];
  list = file;
  sheet = null;
  const input = cString(m, file.name);
  const workbook = m._talvesk_batch_begin(input, keepGoing ? 1 : 0, safeCsv ? 1 : 0, file.size, xlsx ? 1 : 0);
  m._free(input);
  await (workbook ? readWorkbook(m, file) : readCsv(m, file));
  const output = cString(m, outputName);
  const written = m._malloc(4);
  let status = m._talvesk_batch_end(output, written);
  if (status === kWaitingForDeflate) {
    m._talvesk_batch_deflated(await sheet.size);
    status = m._talvesk_batch_end(output, written);
  } else if (sheet) {
    sheet.writer.abort().catch(() => {});
  }
  sheet = null;
  const keep = m.HEAP32[written >> 2] !== 0;
  m._free(output);
  m._free(written);
  const type = xlsx ? 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' : 'text/csv';
  const plans = keep ? new Blob(pieces, { type }) : null;
  pieces = [];
  list = null;
  postMessage({ kind: 'end', status, plans, result });
  result = null;
}

onmessage = (event) => {
  const { sample: format, file, outputName, keepGoing, safeCsv, xlsx } = event.data;
  if (format) load().then((m) => writeSample(m, format));
  else load().then((m) => plan(m, file, outputName, keepGoing, safeCsv, xlsx));
};
(hasLoader ? load() : Promise.reject()).then((m) => postMessage({ kind: 'ready', columns: columns(m) }),
                                             () => postMessage({ kind: 'unavailable' }));
