#pragma once
// A part's bytes deflated (zlib, raw, at its default level) in blocks of a
// megabyte, the blocks compressed side by side on a few threads of the
// deflater's own and put out in their order. Each block is compressed by
// itself with the 32 KiB of text before it as its dictionary, so the archive
// is hardly larger than one stream would make it, and each but the last ends
// on a byte boundary (zlib's sync flush): the bytes are the same whatever the
// number of threads, on one core too. A part of at most a block is the one
// stream zlib makes of it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "system/handoff.h"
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
  };
  class Compressor;

  // Hands the filling block on (to a thread, or compressed here) and starts the next.
  void Submit(bool last);
  // Compresses on the consumer's own compressor.
  void Compress(Block& block, unsigned consumer);
  // Puts out a block once compressed, in order.
  void Put(const Block& block);

  ZipSink& sink_;
  const unsigned threads_;
  Block filling_;
  std::uint64_t written_ = 0;
  bool failed_ = false;  // written by Put, read once the part's blocks are all put out
  std::vector<std::unique_ptr<Compressor>> compressors_;  // one a consumer; the first also the caller's
  // From the first part longer than a block on: blocks compressed on the
  // threads (put out by them, in order), or here where there are none.
  std::unique_ptr<Handoff<Block>> handoff_;  // last: its threads end before the rest goes
};
