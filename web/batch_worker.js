// The worker of 批量计算: loads the batch module (then posts { kind: 'ready' }), and
// plans each staff list (a File) it is sent, reading it a slice at a time (a
// mebibyte), posting back
//   { kind: 'progress', done, total }   after each slice (bytes read of the list),
//   { kind: 'messages', text }          the planner's messages as they come,
//   { kind: 'end', status, plans }      the exit status and the plans (a Blob of the
//                                       CSV), or plans null when none may be kept.
// The plans are gathered as Blobs, which the browser keeps outside the worker's
// memory, so a list of any length plans in the same memory. Cancelling is ending
// the worker.
'use strict';
importScripts('talvesk-batch.js');

let module = null;
let pieces = [];
const messages = new TextDecoder('utf-8');

function load() {
  if (!module) {
    module = createTalveskBatch({
      // The Blob copies the bytes as it is made: no buffer of ours in between.
      onPlans(bytes) { pieces.push(new Blob([bytes])); },
      onMessages(bytes) {
        const text = messages.decode(bytes, { stream: true });
        if (text) postMessage({ kind: 'messages', text });
      },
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

// The list's bytes a slice at a time into `take(bytes)`, read into one buffer
// used over and over (a stream's own reader into a buffer of ours), so that a
// long list leaves no trail of buffers behind it.
async function readSlices(file, take) {
  const reader = file.stream().getReader({ mode: 'byob' });
  let buffer = new ArrayBuffer(1 << 20);
  for (;;) {
    const { value, done } = await reader.read(new Uint8Array(buffer));
    if (done) break;
    take(value);
    buffer = value.buffer;
  }
}

async function plan(m, file, outputName, keepGoing) {
  pieces = [];
  const input = cString(m, file.name);
  m._talvesk_batch_begin(input, keepGoing ? 1 : 0);
  m._free(input);
  let done = 0;
  await readSlices(file, (bytes) => {
    for (let at = 0; at < bytes.length;) {
      const room = Math.min(m._talvesk_batch_space_size(), bytes.length - at);
      m.HEAPU8.set(bytes.subarray(at, at + room), m._talvesk_batch_space());
      m._talvesk_batch_read(room);
      at += room;
    }
    done += bytes.length;
    postMessage({ kind: 'progress', done, total: file.size });
  });
  const output = cString(m, outputName);
  const written = m._malloc(4);
  const status = m._talvesk_batch_end(output, written);
  const keep = m.HEAP32[written >> 2] !== 0;
  m._free(output);
  m._free(written);
  const text = messages.decode();
  if (text) postMessage({ kind: 'messages', text });
  const plans = keep ? new Blob(pieces, { type: 'text/csv' }) : null;
  pieces = [];
  postMessage({ kind: 'end', status, plans });
}

onmessage = (event) => {
  const { file, outputName, keepGoing } = event.data;
  load().then((m) => plan(m, file, outputName, keepGoing));
};
load().then(() => postMessage({ kind: 'ready' }));
