#pragma once
// The planner's work on each record of a staff list: the header row maps the
// columns and starts the output; every other row is read strictly, planned
// and written, or reported.

#include <cstdio>
#include <string>
#include <vector>

#include "batch/columns.h"
#include "batch/csv_reader.h"
#include "batch/row_plan.h"
#include "batch/table_writer.h"
#include "batch/text_decoder.h"

struct BatchSettings {
  std::string inputName;  // as the messages name the input
  bool keepGoing = false;  // write bad rows too, marked in the status column
};

class BatchRun : public CsvRecords {
 public:
  // Problems go to `errors`, one per line: "input:line: what is wrong".
  // `decoder` tells which encoding a row's unreadable bytes are not.
  BatchRun(const BatchSettings& settings, TableWriter& writer, const TextDecoder& decoder, std::FILE* errors);

  void Record(const CsvRecord& record) override;
  void Overlong(long line) override;

  // After the input: whether the output may be kept (a header row was found
  // and, without keepGoing, no row was bad), and whether any row was bad.
  bool OutputComplete() const;
  bool InputClean() const { return !fatal_ && badRows_ == 0; }
  // Reports a missing header row; call once the input has ended.
  void EndOfInput();
  long rows() const { return rows_; }

 private:
  void Header(const CsvRecord& record);
  // Problems of the record as a whole; leaves its cells, as wide as the header, in cells_.
  void CheckRecord(const CsvRecord& record);
  // The pay items and custom figures of cells_, each bad cell a problem.
  void ReadEntries(long line, RowEntries& entries);
  void Problem(long line, std::string_view english, std::string_view chinese);

  const BatchSettings& settings_;
  TableWriter& writer_;
  const TextDecoder& decoder_;
  std::FILE* errors_;
  bool headerSeen_ = false;
  bool fatal_ = false;
  long badRows_ = 0;
  long rows_ = 0;
  ColumnMap map_{};
  std::vector<std::string> headers_;  // as written, for messages
  std::vector<const ResultColumn*> results_;
  std::vector<std::string_view> cells_;  // the row padded to the header's width
  std::string status_;
  std::string scratch_;
};
