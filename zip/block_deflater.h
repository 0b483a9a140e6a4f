#pragma once
// A part's bytes deflated (zlib, raw, at its default level) in blocks of a
// megabyte, the blocks compressed side by side on a few threads of the
// deflater's own and put out in their order. Each block is compressed by
// itself with the 32 KiB of text before it as its dictionary, so the archive
// is hardly larger than one stream would make it, and each but the last ends
// on a byte boundary (zlib's sync flush): the bytes are the same whatever the
// number of threads, on one core too. A part of at most a block is the one
// stream zlib makes of it.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "zip/zip_writer.h"

class BlockDeflater final : public Deflater {
 public:
  // `threads` compressing threads besides the caller's; none compresses each
  // block on the caller's thread as it fills.
  BlockDeflater(ZipSink& sink, unsigned threads);
  ~BlockDeflater() override;
  BlockDeflater(const BlockDeflater&) = delete;
  BlockDeflater& operator=(const BlockDeflater&) = delete;

  void Begin() override;
  // Takes the bytes in; waits while every block in hand is still compressing.
  void Deflate(std::span<const char> bytes) override;
  // Compresses the rest and puts out every block: the part's compressed size.
  std::optional<std::uint64_t> End() override;
  // Whether zlib ran out of memory (the archive is then not whole).
  bool failed() const { return failed_; }

  static constexpr std::size_t kBlock = 1 << 20, kDictionary = 32 * 1024;

 private:
  struct Block {
    std::vector<char> text;  // the dictionary, then the block's own bytes
    std::size_t dictionary = 0;
    std::size_t own() const { return text.size() - dictionary; }
    bool last = false;
    std::vector<char> out;
    bool failed = false;
    bool done = false;
  };
  class Compressor;

  // Hands the filling block on (to a thread, or compressed here) and starts the next.
  void Submit(bool last);
  // Puts out the oldest block once it is compressed.
  void PutOldest();
  void Put(const Block& block);
  void Work();

  ZipSink& sink_;
  std::unique_ptr<Compressor> own_;  // the caller's, with no threads
  std::unique_ptr<Block> filling_;
  std::uint64_t written_ = 0;
  bool failed_ = false;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Block>> inHand_;  // submitted, in order
  std::size_t next_ = 0;                      // the first in inHand_ no thread has taken
  std::size_t maxInHand_;
  unsigned wanted_;  // threads, once a part is longer than a block
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
