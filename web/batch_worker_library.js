// What the batch module's C++ (batch_worker.cpp) calls in its worker: the plans'
// bytes and the messages' text as they come, each a view of the module's memory
// that is valid during the call only.
mergeInto(LibraryManager.library, {
  talvesk_batch_plans: function (bytes, size) {
    Module['onPlans'](HEAPU8.subarray(bytes, bytes + size));
  },
  talvesk_batch_messages: function (text, size) {
    Module['onMessages'](HEAPU8.subarray(text, text + size));
  },
});
