#pragma once
// A "deflater" that compresses nothing: the part's bytes as deflate's stored
// blocks (each at most 65,535 bytes behind a five-byte header), which every
// inflater reads. For a small part where a front has no compressor to hand
// (the page's sample list), so that the archive is still an ordinary one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "zip/zip_writer.h"

class StoredDeflater final : public Deflater {
 public:
  explicit StoredDeflater(ZipSink& sink) : sink_(sink) {}

  void Begin() override {
    pending_.clear();
    size_ = 0;
  }
  // Puts out each full block; the last is kept back, since only the final
  // block says it is the last.
  void Deflate(std::span<const char> bytes) override {
    pending_.append(bytes.data(), bytes.size());
    std::size_t at = 0;
    for (; pending_.size() - at > kBlock; at += kBlock) Block(std::string_view(pending_).substr(at, kBlock), false);
    pending_.erase(0, at);
  }
  std::optional<std::uint64_t> End() override {
    Block(pending_, true);  // an empty final block where the part ended on a full one
    pending_.clear();
    return size_;
  }

 private:
  static constexpr std::size_t kBlock = 65535;

  void Block(std::string_view bytes, bool final) {
    const auto length = static_cast<std::uint16_t>(bytes.size());
    const auto complement = static_cast<std::uint16_t>(~length);
    // BFINAL in the first bit, BTYPE 00 (stored) in the next two, the rest of
    // the byte padding; then LEN and its complement NLEN, low byte first.
    const char header[5] = {static_cast<char>(final ? 1 : 0), static_cast<char>(length & 0xFF),
                            static_cast<char>(length >> 8), static_cast<char>(complement & 0xFF),
                            static_cast<char>(complement >> 8)};
    sink_.Put(header);
    sink_.Put(bytes);
    size_ += sizeof header + bytes.size();
  }

  ZipSink& sink_;
  std::string pending_;
  std::uint64_t size_ = 0;
};
