// Any bytes as a pay-item cell: ReadCellAmount must accept exactly the cells
// that the rule, written as a regular expression, accepts, and give them the
// window's reading of their figure written plainly; what it refuses keeps the
// value it was given; and a cell that ReadCellFigure reads (the figure alone,
// the rule of --safe-csv) reads the same as an amount. Cells beyond
// kReferenceBytes go to the reading alone: the standard library's regular
// expressions recurse on every byte, and a cell's dress is short.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "batch/cell_amount.h"
#include "tests/batch/reference/cell_amount_reference.h"

namespace {

constexpr std::size_t kReferenceBytes = 256;
constexpr double kUntouched = 12345.678;

bool Same(double a, double b) { return (a == b && std::signbit(a) == std::signbit(b)) || (a != a && b != b); }

[[noreturn]] void Fail(const char* what, std::string_view cell) {
  std::fprintf(stderr, "%s: a %zu-byte cell '%.*s'\n", what, cell.size(), static_cast<int>(cell.size()), cell.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view cell(reinterpret_cast<const char*>(data), size);
  double amount = kUntouched, figure = kUntouched;
  const bool isAmount = ReadCellAmount(cell, amount);
  const bool isFigure = ReadCellFigure(cell, figure);
  if (!isAmount && amount != kUntouched) Fail("ReadCellAmount changed the value of a cell it refused", cell);
  if (!isFigure && figure != kUntouched) Fail("ReadCellFigure changed the value of a cell it refused", cell);
  if (isFigure && (!isAmount || !Same(amount, figure))) Fail("a figure that does not read the same as an amount", cell);
  if (size > kReferenceBytes) return 0;
  double expected = 0;
  const bool accepted = ReferenceCellAmount(cell, expected);
  if (accepted != isAmount) Fail(accepted ? "refused a cell the rule accepts" : "accepted a cell the rule refuses", cell);
  if (accepted && !Same(amount, expected)) Fail("read a cell to another value than the rule's", cell);
  return 0;
}
