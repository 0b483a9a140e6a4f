// What the batch module's C++ (batch_worker.cpp) calls in its worker: the plans'
// bytes as they come, each problem and the run's result as JSON, each a view
// of the module's memory that is valid during the call only; the list's bytes at an offset, read by
// the worker's readList(offset, size) (a Uint8Array, shorter where the list
// ends); the plans' workbook's sheet to compress, begun, in pieces (views
// again) and ended; and the sample list's bytes (views again).
mergeInto(LibraryManager.library, {
  talvesk_batch_plans: function (bytes, size) {
    Module['onPlans'](HEAPU8.subarray(bytes, bytes + size));
  },
  talvesk_batch_problem: function (json, size) {
    Module['onProblem'](HEAPU8.subarray(json, json + size));
  },
  talvesk_batch_result: function (json, size) {
    Module['onResult'](HEAPU8.subarray(json, json + size));
  },
  talvesk_batch_read_list: function (offset, into, size) {
    const bytes = Module['readList'](offset, size);
    if (bytes.length !== size) return 0;
    HEAPU8.set(bytes, into);
    return 1;
  },
  talvesk_batch_sample_bytes: function (bytes, size) {
    Module['onSample'](HEAPU8.subarray(bytes, bytes + size));
  },
  talvesk_batch_deflate_begin: function () {
    Module['onDeflateBegin']();
  },
  talvesk_batch_deflate: function (bytes, size) {
    Module['onDeflate'](HEAPU8.subarray(bytes, bytes + size));
  },
  talvesk_batch_deflate_end: function () {
    Module['onDeflateEnd']();
  },
});
