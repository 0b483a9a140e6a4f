/*
 * Collects the rows a WorkbookReader hands to its sink, so that a test can compare them, and
 * reports failures to the running test.
 */
#include "tests/batch/workbook_rows.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "spreadsheet/workbook_reader.h"
#include "system/descriptor_file.h"

namespace {

struct Rows final : RowSink {
  std::vector<ReadRow> rows;
  void Record(const CellRow& record) override {
    ReadRow& row = rows.emplace_back();
    // A record without values has each cell taken as text.
    for (std::size_t i = 0; i < record.cells.size(); ++i)
      row.emplace_back(std::string(record.cells[i]), record.values.empty() ? SheetValue::Text : record.values[i]);
  }
  void Overlong(long line) override { ADD_FAILURE() << "row " << line << " overlong"; }
};

}  // namespace

std::vector<ReadRow> ReadWorkbookRows(const std::filesystem::path& workbook) {
  Rows rows;
  const int fd = open(workbook.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0) << workbook;
  // EXPECT_GE does not end the function, so a failed open returns here.
  if (fd < 0) return {};
  DescriptorFile file(fd);
  WorkbookReader reader(rows);
  WorkbookProblem problem;
  EXPECT_TRUE(reader.Read(file, problem)) << workbook << ": fault " << static_cast<int>(problem.fault);
  close(fd);
  // After a failed read these are the rows recorded before it stopped.
  return rows.rows;
}
