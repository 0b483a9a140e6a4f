// Saves a staff list (CSV, UTF-8) as a workbook, as a spreadsheet would keep
// it: cells that are plain numbers as numbers, the others as strings, for the
// benchmark of reading workbooks beside CSV. The strings are inline (the
// library's constant-memory mode, so that a million rows take little memory)
// or, with --shared, in the shared strings as a spreadsheet program keeps
// them (the library then holds every cell until the end).
//   list_to_workbook [--shared] LIST.csv LIST.xlsx
#include <xlsxwriter.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "spreadsheet/csv_reader.h"
#include "spreadsheet/sheet_cells.h"

namespace {

class ToSheet final : public RowSink {
 public:
  explicit ToSheet(lxw_worksheet* sheet) : sheet_(sheet) {}
  void Record(const CellRow& record) override {
    for (std::size_t c = 0; c < record.cells.size(); ++c) {
      const std::string cell(record.cells[c]);
      double number;
      if (cell.empty()) continue;
      const auto column = static_cast<lxw_col_t>(c);
      if (ReadStoredNumber(cell, number)) worksheet_write_number(sheet_, row_, column, number, nullptr);
      else worksheet_write_string(sheet_, row_, column, cell.c_str(), nullptr);
    }
    ++row_;
  }
  void Overlong(long) override {}

 private:
  lxw_worksheet* sheet_;
  lxw_row_t row_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool shared = argc == 4 && std::string(argv[1]) == "--shared";
  if (argc != 3 + shared) {
    std::fprintf(stderr, "usage: list_to_workbook [--shared] LIST.csv LIST.xlsx\n");
    return 2;
  }
  argv += shared;
  lxw_workbook_options options{};
  options.constant_memory = shared ? LXW_FALSE : LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(argv[2], &options);
  ToSheet sheet(workbook_add_worksheet(book, nullptr));
  CsvReader reader(sheet);
  std::ifstream in(argv[1], std::ios::binary);
  std::string piece(1 << 16, '\0');
  bool first = true;
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    std::string_view text(piece.data(), static_cast<std::size_t>(in.gcount()));
    if (first && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    first = false;
    reader.Text(text, false);
  }
  reader.Finish();
  return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
