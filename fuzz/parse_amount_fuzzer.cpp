// Any bytes as a field text: ReadAmount must give the double nearest to the
// number the reading rules find (checked against exact midpoints) and where
// that number ends, and the value must then be written as the reference
// writes it. Texts typed as decimals reach the half cents far more often than
// random bit patterns do.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/amount_text/reference/amount_reference.h"
#include "amount_text/amount_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double value;
  const char* const end = ReadAmount(text.data(), text.data() + text.size(), value);
  const std::string problem = CheckRead(text, value, static_cast<std::size_t>(end - text.data()));
  if (!problem.empty()) {
    std::fprintf(stderr, "ReadAmount of a %zu-byte text: %s\n", size, problem.c_str());
    std::abort();
  }
  // The inline first step, where it takes the text, reads all of it to the same value.
  double plain;
  if (ReadPlainFigure(text, plain) && (end != text.data() + text.size() || plain != value)) {
    std::fprintf(stderr, "ReadPlainFigure of a %zu-byte text differs from ReadAmount\n", size);
    std::abort();
  }
  const std::string written = FormatAmount(value);
  const std::string expected = ReferenceFormatAmount(value);
  if (written != expected) {
    std::fprintf(stderr, "FormatAmount(%s) is %s, expected %s\n", DoubleText(value).c_str(), written.c_str(),
                 expected.c_str());
    std::abort();
  }
  return 0;
}
