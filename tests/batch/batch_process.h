// Runs the real talvesk-batch executable as a user does, in a scratch folder of
// its own, and reads back what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "batch/message_text.h"

// A scratch folder, removed with everything in it when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }
  // The names of the files in it, sorted.
  std::vector<std::string> Files() const;

 private:
  std::filesystem::path path_;
};

struct CommandRun {
  int status;            // the exit status
  std::string out;       // standard output
  std::string err;       // standard error
  std::string problems;  // standard error without the run's summary
  std::string summary;   // the summary's lines ("talvesk-batch: read ...", "columns: ...", "formulas ...", "rows: ...")
};

// Runs talvesk-batch with `args` (each passed as one word) and `input` on its
// standard input, inside `folder`; through the command `through` when given
// ({"env", "TMPDIR=..."}, say). It runs with LANG=C (English) or
// LANG=zh_CN.UTF-8 (Chinese) and no LC_ALL or LC_MESSAGES, whatever the
// machine's locale, so that the language of its messages is the test's own.
CommandRun RunBatch(const ScratchFolder& folder, const std::vector<std::string>& args, const std::string& input = "",
                     const std::vector<std::string>& through = {}, Language language = Language::English);

// A thread that writes `bytes` into the named pipe `pipe` once a reader has
// opened it, and closes it; the caller joins it.
std::thread WriteToPipe(const std::filesystem::path& pipe, std::string bytes);

// How many files this process has open (Linux: its /proc/self/fd).
std::size_t OpenDescriptors();

// How the message `id` begins as the command writes it (framed) in
// `language`: its text up to its first parameter.
std::string MessageStart(BatchMessage id, Language language = Language::English);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// `utf8` in the encoding `to` (an iconv name: "GB18030", "UTF-16LE"), as a
// spreadsheet saves a list in it.
std::string Converted(const std::string& utf8, const char* to);

// The records of CSV text (after a UTF-8 byte-order mark, if any), read with
// the planner's own reader.
std::vector<std::vector<std::string>> CsvRecordsOf(const std::string& text);

// The cell of `records` in data row `row` (0 = the first after the header)
// under the header `column`; fails the test when there is no such column.
std::string CellOf(const std::vector<std::vector<std::string>>& records, std::size_t row, const std::string& column);
