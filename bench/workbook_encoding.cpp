// Encodes rows of typed cells shaped as the plans' (texts, then figures with
// two decimals, rates, taxes on red; a bold frozen header and a row of sums
// with their saved values) into a workbook: by the spreadsheet files' own
// encoder (zlib's deflate on the block deflater's threads, one a core up to
// four), or with --libxlsxwriter by libxlsxwriter's constant-memory mode, the
// same cells for both. The same N always gives the same cells.
//   workbook_encoding N OUTPUT.xlsx [--libxlsxwriter]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "spreadsheet/workbook_encoder.h"
#include "tests/batch/reference_encoder.h"
#include "zip/block_deflater.h"

namespace {

constexpr int kTexts = 3, kFigures = 20;
enum : int { kPlain, kBold, kTwoDecimals, kRate, kOnRed };
const CellFormat kFormats[] = {
    {}, {.bold = true}, {.numberFormat = "0.00"}, {.numberFormat = "0.00 %"}, {.numberFormat = "0.00", .fill = 0xFF0000}};
const char* const kNames[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊", "赵敏", "黄勇", "周杰", "吴霞"};

class FileSink final : public ZipSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void Put(std::span<const char> bytes) override { failed_ |= std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size(); }
  bool failed() const { return failed_; }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

// Hands every row to `write`, then the sums.
template <typename Write>
void Rows(long count, Write&& write) {
  std::mt19937_64 random(20261222);
  std::vector<std::string> headers;
  std::vector<SheetCell> row;
  for (int i = 0; i < kTexts + kFigures; ++i) headers.push_back("column " + std::to_string(i + 1));
  for (const std::string& header : headers) row.push_back(SheetCell::Text(header, kBold));
  write(row);
  std::string number;
  for (long r = 0; r < count; ++r) {
    row.clear();
    number = "T" + std::to_string(r + 1);
    row.push_back(SheetCell::Text(number));
    row.push_back(SheetCell::Text(kNames[random() % 10]));
    row.push_back(SheetCell::Text("数学系"));
    for (int i = 0; i < kFigures; ++i) {
      const double cents = static_cast<double>(random() % 10'000'000);
      row.push_back(i % 5 == 3 ? SheetCell::Number(cents / 1e7, kRate)
                               : SheetCell::Number(cents / 100, i % 5 == 4 ? kOnRed : kTwoDecimals));
    }
    write(row);
  }
  std::vector<std::string> sums;
  row.assign(kTexts + kFigures, SheetCell{});
  row[0] = SheetCell::Text("Total", kBold);
  for (int i = 0; i < kFigures; ++i) sums.push_back("SUM(" + std::string(1, static_cast<char>('D' + i)) + "2:" +
                                                    std::string(1, static_cast<char>('D' + i)) + std::to_string(count + 1) + ")");
  for (int i = 0; i < kFigures; ++i) row[kTexts + i] = SheetCell::Formula(sums[i], kTwoDecimals, 1.0);
  write(row);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: workbook_encoding N OUTPUT.xlsx [--libxlsxwriter]\n");
    return 2;
  }
  const long count = std::atol(argv[1]);
  const SheetLayout layout{.frozenAt = CellPlace{1, 0}};
  if (argc > 3 && std::strcmp(argv[3], "--libxlsxwriter") == 0) {
    ReferenceEncoder workbook(argv[2], layout, kFormats);
    Rows(count, [&](const std::vector<SheetCell>& row) { workbook.Row(row); });
    std::string problem;
    if (workbook.Finish(problem)) return 0;
    std::fprintf(stderr, "workbook_encoding: %s\n", problem.c_str());
    return 1;
  }
  std::FILE* file = std::fopen(argv[2], "wb");
  if (!file) return 1;
  FileSink sink(file);
  {
    BlockDeflater deflater(sink, std::min(std::thread::hardware_concurrency(), 4u));
    WorkbookEncoder workbook(sink, deflater, layout, kFormats);
    Rows(count, [&](const std::vector<SheetCell>& row) { workbook.Row(row); });
    workbook.Finish();
    if (deflater.failed()) return 1;
  }
  return std::fclose(file) == 0 && !sink.failed() ? 0 : 1;
}
