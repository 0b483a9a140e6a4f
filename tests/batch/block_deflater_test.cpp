// The sheet's compressor: what it writes inflates back to the part, is the
// same bytes for any number of threads and however the part is handed in, is
// zlib's one stream for a part of one block, and hardly larger than that
// stream for a longer part. The stored "deflater" of a small part's front
// (the page's sample list) inflates back too, at a stored block's edges.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <zlib.h>

#include "zip/block_deflater.h"
#include "zip/stored_deflater.h"
#include "tests/batch/text_sink.h"

namespace {

constexpr std::size_t kBlock = BlockDeflater::kBlock;

// The part deflated in pieces of random lengths; the size End gives checked.
std::string Deflated(BlockDeflater& deflater, TextSink& sink, std::string_view part, unsigned seed) {
  sink.bytes.clear();
  std::mt19937 random(seed);
  deflater.Begin();
  for (std::size_t at = 0; at < part.size();) {
    const std::size_t n = std::min<std::size_t>(random() % 200000, part.size() - at);
    deflater.Deflate(part.substr(at, n));
    at += n;
  }
  const std::optional<std::uint64_t> size = deflater.End();
  EXPECT_FALSE(deflater.failed());
  EXPECT_EQ(size, sink.bytes.size());
  return sink.bytes;
}

std::string Deflated(std::string_view part, unsigned threads, unsigned seed = 1) {
  TextSink sink;
  BlockDeflater deflater(sink, threads);
  return Deflated(deflater, sink, part, seed);
}

// zlib's one raw stream of the whole part, at the default level.
std::string OneStream(std::string_view part) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(part.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
  stream.avail_in = static_cast<uInt>(part.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return out;
}

std::string Inflated(std::string_view packed) {
  z_stream stream{};
  inflateInit2(&stream, -MAX_WBITS);
  std::string out, buffer(1 << 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer.data(), buffer.size() - stream.avail_out);
  }
  EXPECT_EQ(result, Z_STREAM_END);
  EXPECT_EQ(stream.avail_in, 0u) << "bytes after the stream's end";
  inflateEnd(&stream);
  return out;
}

// Rows of a sheet, with now and then a stretch of random bytes (which deflate
// makes no smaller), `size` bytes in all; or random bytes only.
std::string SheetLike(std::size_t size, bool randomOnly = false) {
  std::mt19937 random(size);
  std::string text;
  if (randomOnly) {
    while (text.size() < size) text += static_cast<char>(random());
    return text;
  }
  for (long row = 1; text.size() < size; ++row) {
    if (row % 5000 == 0) {
      for (int i = 0; i < 40000; ++i) text += static_cast<char>(random());
    }
    text += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" t=\"s\"><v>" +
            std::to_string(random() % 1000) + "</v></c><c r=\"B" + std::to_string(row) + "\" s=\"2\"><v>" +
            std::to_string(random() % 100000) + "." + std::to_string(random() % 100) + "</v></c></row>";
  }
  text.resize(size);
  return text;
}

TEST(BlockDeflater, ThePartComesBackTheSameBytesForAnyThreads) {
  const struct {
    const char* name;
    std::size_t size;
    bool randomOnly = false;
  } kParts[] = {
      {"empty", 0},
      {"a byte", 1},
      {"a few rows", 3000},
      {"one block exactly", kBlock},
      {"a block and a byte", kBlock + 1},
      {"a few blocks and a piece", 3 * kBlock + 12345},
      {"more blocks than are ever in hand", 11 * kBlock},
      {"random bytes, larger deflated", 2 * kBlock + 5, true},
  };
  for (const auto& part : kParts) {
    SCOPED_TRACE(part.name);
    const std::string text = SheetLike(part.size, part.randomOnly);
    const std::string alone = Deflated(text, 0);
    EXPECT_EQ(Inflated(alone), text);
    EXPECT_EQ(Deflated(text, 1, 2), alone) << "one thread, other pieces";
    EXPECT_EQ(Deflated(text, 3, 3), alone) << "three threads";
    const std::string one = OneStream(text);
    if (part.size <= kBlock) {
      EXPECT_EQ(alone, one) << "a part of one block is zlib's one stream";
    } else {
      EXPECT_LE(alone.size(), one.size() + one.size() / 500 + 64) << "the blocks cost a fifth of a percent at most";
    }
  }
}

TEST(BlockDeflater, EachPartIsDeflatedAfresh) {
  const std::string first = SheetLike(2 * kBlock + 7), second = SheetLike(kBlock / 2), third = SheetLike(4 * kBlock);
  for (unsigned threads : {0u, 2u}) {
    SCOPED_TRACE(threads);
    TextSink sink;
    BlockDeflater deflater(sink, threads);
    EXPECT_EQ(Deflated(deflater, sink, first, 4), Deflated(first, 0));
    EXPECT_EQ(Deflated(deflater, sink, second, 5), OneStream(second));
    EXPECT_EQ(Inflated(Deflated(deflater, sink, third, 6)), third);
  }
}

// Parts empty, ending on a stored block's edge or beside it, and of many
// blocks, handed in in pieces of random lengths: zlib inflates each back,
// every byte of it, and End gives the size written.
TEST(StoredDeflater, InflatesBackAtEveryBlockEdge) {
  constexpr std::size_t kStored = 65535;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kStored - 1, kStored, kStored + 1, 2 * kStored,
                                 5 * kStored + 17}) {
    SCOPED_TRACE(size);
    const std::string part = SheetLike(size, true);
    TextSink sink;
    StoredDeflater deflater(sink);
    std::mt19937 random(static_cast<unsigned>(size));
    deflater.Begin();
    for (std::size_t at = 0; at < size;) {
      const std::size_t n = std::min<std::size_t>(random() % 100000, size - at);
      deflater.Deflate(std::string_view(part).substr(at, n));
      at += n;
    }
    const std::optional<std::uint64_t> written = deflater.End();
    EXPECT_EQ(written, sink.bytes.size());
    EXPECT_EQ(Inflated(sink.bytes), part);
  }
}

}  // namespace
