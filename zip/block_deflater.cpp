#include "zip/block_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

// One zlib stream, reset for each block.
class BlockDeflater::Compressor {
 public:
  Compressor() {
    // Negative window bits: raw deflate, as a ZIP entry holds it.
    open_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Compressor() {
    if (open_) deflateEnd(&stream_);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  void Compress(Block& block) {
    block.failed = !open_ || deflateReset(&stream_) != Z_OK ||
                   (block.dictionary > 0 &&
                    deflateSetDictionary(&stream_, reinterpret_cast<const Bytef*>(block.text.data()),
                                         static_cast<uInt>(block.dictionary)) != Z_OK);
    if (block.failed) return;
    const std::size_t size = block.own();
    stream_.next_in = reinterpret_cast<Bytef*>(block.text.data() + block.dictionary);
    stream_.avail_in = static_cast<uInt>(size);
    const int flush = block.last ? Z_FINISH : Z_SYNC_FLUSH;
    std::size_t made = 0;
    // A sheet's XML deflates to a tenth or less: room for a quarter, grown as needed.
    block.out.resize(size / 4 + 64);
    for (;;) {
      stream_.next_out = reinterpret_cast<Bytef*>(block.out.data() + made);
      stream_.avail_out = static_cast<uInt>(block.out.size() - made);
      const int result = deflate(&stream_, flush);
      made = block.out.size() - stream_.avail_out;
      if (result == Z_STREAM_ERROR) {
        block.failed = true;
        break;
      }
      // Finished, or (flushing) every byte out with room to spare.
      if (block.last ? result == Z_STREAM_END : stream_.avail_out > 0) break;
      block.out.resize(block.out.size() * 2);
    }
    block.out.resize(made);
  }

 private:
  z_stream stream_{};
  bool open_ = false;
};

BlockDeflater::BlockDeflater(ZipSink& sink, unsigned threads) : sink_(sink), threads_(threads), compressors_(1) {}

BlockDeflater::~BlockDeflater() = default;

void BlockDeflater::Begin() {
  filling_.text.clear();
  filling_.text.reserve(kBlock);
  filling_.dictionary = 0;
  written_ = 0;
}

void BlockDeflater::Deflate(std::span<const char> bytes) {
  while (!bytes.empty()) {
    // A full block is handed on only when more follows: a part of one block
    // is then one stream.
    if (filling_.own() == kBlock) Submit(false);
    const std::size_t take = std::min(bytes.size(), kBlock - filling_.own());
    filling_.text.insert(filling_.text.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
    bytes = bytes.subspan(take);
  }
}

std::optional<std::uint64_t> BlockDeflater::End() {
  Submit(true);
  if (handoff_) handoff_->Drain();
  return written_;
}

void BlockDeflater::Submit(bool last) {
  filling_.last = last;
  // A part of one block never starts a thread: until a longer one comes, a
  // block is compressed here.
  if (!handoff_ && last) {
    Compress(filling_, 0);
    Put(filling_);
    return;
  }
  if (!handoff_) {
    // As many threads as the system gives (with none, the blocks are
    // compressed here), and two blocks in hand more than threads, beside the
    // one filling: the next for a thread to take as soon as it is free.
    compressors_.resize(std::max(threads_, 1u));
    handoff_ = std::make_unique<Handoff<Block>>(
        threads_ + 2, threads_, [this](Block& block, unsigned consumer) { Compress(block, consumer); },
        [this](Block& block) { Put(block); });
  }
  // The hand-off is never stopped while the deflater lives: Fill lends a
  // block, whose buffers (its text and its output) are those of one before.
  Block& block = *handoff_->Fill();
  std::swap(block, filling_);
  if (!last) {
    // The next block's dictionary: the last 32 KiB of this one's text.
    const std::size_t tail = std::min(kDictionary, block.text.size());
    filling_.text.reserve(tail + kBlock);
    filling_.text.assign(block.text.end() - static_cast<std::ptrdiff_t>(tail), block.text.end());
    filling_.dictionary = tail;
  }
  handoff_->Pass();
}

void BlockDeflater::Compress(Block& block, unsigned consumer) {
  // Each made by the thread that uses it.
  std::unique_ptr<Compressor>& compressor = compressors_[consumer];
  if (!compressor) compressor = std::make_unique<Compressor>();
  compressor->Compress(block);
}

void BlockDeflater::Put(const Block& block) {
  failed_ = failed_ || block.failed;
  sink_.Put(block.out);
  written_ += block.out.size();
}
