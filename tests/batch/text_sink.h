#pragma once
// An archive's bytes gathered in a string, for the tests to read.
#include <span>
#include <string>

#include "zip/zip_writer.h"

struct TextSink final : ZipSink {
  std::string bytes;
  void Put(std::span<const char> piece) override { bytes.append(piece.data(), piece.size()); }
};
