// The planner's workbooks held to libxlsxwriter's for the same lists (the
// reference_workbook program): read back cell by cell by openpyxl
// (compare_workbooks.py: values, types, number formats, bold, fills, the
// frozen header) and by the planner's own workbook reader, they are the same.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "system/descriptor_file.h"
#include "spreadsheet/workbook_reader.h"
#include "tests/batch/batch_process.h"

namespace {

// A sheet's rows as the planner's reader hands them on: each cell's text and
// what it held.
struct ReadRows final : RowSink {
  std::vector<std::vector<std::pair<std::string, SheetValue>>> rows;
  void Record(const CellRow& record) override {
    auto& row = rows.emplace_back();
    for (std::size_t i = 0; i < record.cells.size(); ++i)
      row.emplace_back(std::string(record.cells[i]), record.values.empty() ? SheetValue::Text : record.values[i]);
  }
  void Overlong(long line) override { ADD_FAILURE() << "row " << line << " overlong"; }
};

ReadRows ReadBack(const std::filesystem::path& workbook) {
  ReadRows rows;
  const int fd = open(workbook.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0) << workbook;
  if (fd < 0) return rows;
  DescriptorFile file(fd);
  WorkbookReader reader(rows);
  std::string problem;
  EXPECT_TRUE(reader.Read(file, problem)) << workbook << ": " << problem;
  close(fd);
  return rows;
}

TEST(WorkbookReference, ReadsBackAsLibxlsxwritersCellByCell) {
  struct Case {
    const char* name;
    std::string list;
    bool keepGoing;
  };
  const Case cases[] = {
      {"the shared staff list", ReadFile(std::string(TALVESK_BATCH_DATA) + "/staff.csv"), false},
      {"bad rows kept and marked",
       "姓名,工资总额<工薪>/月,自定义年终奖\r\n张三,5000,10000\r\n李四,6780.08,\r\n大数,1e400,\r\n坏,5k,\r\n", true},
      {"one row, one sum", "name,wages\nA,5000\n", false},
      {"a header and no rows", "name,wages\n", false},
      {"texts a sheet escapes and spaces it keeps",
       "name,wages,note\n\" <b>&amp; \",5000,\"two\nlines\"\n\"a\tb\",6000.005,  x\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteFile(folder / "staff.csv", c.list);
    std::vector<std::string> args{"staff.csv", "--xlsx", "ours.xlsx"};
    if (c.keepGoing) args.push_back("--keep-going");
    const BatchResult run = RunBatch(folder, args);
    ASSERT_EQ(folder.Files(), (std::vector<std::string>{"ours.xlsx", "staff.csv"})) << run.err;
    const std::string in = "cd '" + folder.path().string() + "' && ";
    const std::string reference = in + REFERENCE_WORKBOOK " staff.csv reference.xlsx" +
                                  (c.keepGoing ? " --keep-going" : "") + " 2>/dev/null";
    ASSERT_EQ(std::system(reference.c_str()), 0);
    const std::string compare = in + COMPARE_WORKBOOKS " ours.xlsx reference.xlsx > differences 2>&1";
    EXPECT_EQ(std::system(compare.c_str()), 0) << ReadFile(folder / "differences");

    const ReadRows ours = ReadBack(folder / "ours.xlsx");
    EXPECT_EQ(ours.rows, ReadBack(folder / "reference.xlsx").rows);
    EXPECT_GE(ours.rows.size(), 2u);  // the header and totals at least
  }
}

}  // namespace
