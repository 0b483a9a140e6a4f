#include "zip/block_deflater.h"

#include <zlib.h>

#include <algorithm>
#include <system_error>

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

BlockDeflater::BlockDeflater(ZipSink& sink, unsigned threads)
    : sink_(sink), maxInHand_(threads + 2), wanted_(threads) {}

BlockDeflater::~BlockDeflater() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void BlockDeflater::Begin() {
  filling_ = std::make_unique<Block>();
  filling_->text.reserve(kBlock);
  written_ = 0;
}

void BlockDeflater::Deflate(std::span<const char> bytes) {
  while (!bytes.empty()) {
    // A full block is handed on only when more follows: a part of one block
    // is then one stream.
    if (filling_->own() == kBlock) Submit(false);
    const std::size_t take = std::min(bytes.size(), kBlock - filling_->own());
    filling_->text.insert(filling_->text.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
    bytes = bytes.subspan(take);
  }
}

std::optional<std::uint64_t> BlockDeflater::End() {
  Submit(true);
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (inHand_.empty()) break;
    }
    PutOldest();
  }
  filling_.reset();
  return written_;
}

void BlockDeflater::Submit(bool last) {
  std::unique_ptr<Block> block = std::move(filling_);
  block->last = last;
  if (!last) {
    // The next block's dictionary: the last 32 KiB of this one's text.
    filling_ = std::make_unique<Block>();
    const std::size_t tail = std::min(kDictionary, block->text.size());
    filling_->text.reserve(tail + kBlock);
    filling_->text.assign(block->text.end() - static_cast<std::ptrdiff_t>(tail), block->text.end());
    filling_->dictionary = tail;
  }
  // A part of one block never starts a thread; a longer one starts them all
  // (as many as the system gives: with none, the blocks are compressed here).
  if (!last && threads_.empty()) {
    try {
      for (unsigned i = 0; i < wanted_; ++i) threads_.emplace_back(&BlockDeflater::Work, this);
    } catch (const std::system_error&) {
    }
    wanted_ = 0;
  }
  if (threads_.empty()) {
    if (!own_) own_ = std::make_unique<Compressor>();
    own_->Compress(*block);
    Put(*block);
    return;
  }
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (inHand_.size() < maxInHand_) {
        inHand_.push_back(std::move(block));
        break;
      }
    }
    PutOldest();
  }
  changed_.notify_all();
}

void BlockDeflater::PutOldest() {
  std::unique_ptr<Block> block;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return inHand_.front()->done; });
    block = std::move(inHand_.front());
    inHand_.pop_front();
    --next_;
  }
  Put(*block);
}

void BlockDeflater::Put(const Block& block) {
  failed_ = failed_ || block.failed;
  sink_.Put(block.out);
  written_ += block.out.size();
}

void BlockDeflater::Work() {
  Compressor compressor;
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || next_ < inHand_.size(); });
    if (next_ >= inHand_.size()) return;
    Block& block = *inHand_[next_++];
    lock.unlock();
    compressor.Compress(block);
    lock.lock();
    block.done = true;
    changed_.notify_all();
  }
}
