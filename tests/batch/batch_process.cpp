/*
 * Starts the batch executable through a shell with files in place of its three standard streams,
 * then reads those files back and sorts standard error into summary and problem lines. A
 * ScratchFolder creates its directory on construction and deletes it on destruction, so it must
 * outlive every run and read inside it. Other helpers prepare input in a given encoding, feed a
 * named pipe from a thread and count open descriptors. CSV output is turned back into records, in
 * which tests look up cells by header name.
 */
#include "tests/batch/batch_process.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "batch/message_text.h"
#include "spreadsheet/csv_reader.h"

// mkdtemp replaces the six X characters in place, so it needs a writable buffer, and `pattern`
// holds the real name afterwards.
ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "talvesk-batch-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() { std::filesystem::remove_all(path_); }

// Directory iteration has no defined order, so the names are sorted to be comparable with a fixed
// list. Subfolders are listed by name but not entered.
std::vector<std::string> ScratchFolder::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

constexpr BatchMessage kSummary[] = {BatchMessage::SummaryRead, BatchMessage::SummaryColumns,
                                     BatchMessage::SummaryUnsavedOne, BatchMessage::SummaryUnsaved,
                                     BatchMessage::SummaryRows};

// Inside single quotes the shell expands nothing. A single quote in the word closes the quotes,
// adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string ShellWord(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

CommandRun RunBatch(const ScratchFolder& folder, const std::vector<std::string>& args, const std::string& input,
                     const std::vector<std::string>& through, Language language) {
  // The run's own three streams live outside the folder, so that the folder
  // shows only what the program made.
  ScratchFolder streams;
  WriteFile(streams / "in", input);
  // With exec the shell is replaced by the command, so the status that comes back is the program's
  // own.
  std::string command = "cd " + ShellWord(folder.path()) + " && exec env -u LC_ALL -u LC_MESSAGES LANG=" +
                        (language == Language::Chinese ? "zh_CN.UTF-8" : "C");
  for (const std::string& word : through) command += " " + ShellWord(word);
  command += " " + ShellWord(TALVESK_BATCH_EXECUTABLE);
  for (const std::string& arg : args) command += " " + ShellWord(arg);
  command += " <" + ShellWord(streams / "in") + " >" + ShellWord(streams / "out") + " 2>" +
             ShellWord(streams / "err");
  const int raw = std::system(command.c_str());
  // A run ended by a signal has no exit status and gives -1, which no expected status equals.
  CommandRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(streams / "out"), ReadFile(streams / "err"), {}, {}};
  std::string_view rest = result.err;
  while (!rest.empty()) {
    // Takes one line with its newline. When the last line has none, find gives npos and the
    // minimum falls back to the last character: for "ab" that is min(npos, 1) + 1 = 2, the whole
    // rest.
    const std::size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
    const std::string_view line = rest.substr(0, end);
    // The openings are compared in the language of the run; in the wrong one, summary lines would
    // be counted as problems.
    const bool summary = std::any_of(std::begin(kSummary), std::end(kSummary),
                                     [&](BatchMessage id) { return line.starts_with(MessageStart(id, language)); });
    (summary ? result.summary : result.problems) += line;
    rest.remove_prefix(end);
  }
  return result;
}

std::thread WriteToPipe(const std::filesystem::path& pipe, std::string bytes) {
  // The thread owns copies of the path and the bytes, so the caller's may go away. Opening a pipe
  // for writing blocks until a reader opens it, which is why this cannot be done on the test's own
  // thread.
  return std::thread([pipe, bytes = std::move(bytes)] {
    const int fd = open(pipe.c_str(), O_WRONLY);
    if (fd < 0) return;
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
  });
}

// The iteration has a descriptor of its own open and counts it too, so only the difference between
// two calls means anything.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// A message without parameters has no brace, and then the whole text is returned.
std::string MessageStart(BatchMessage id, Language language) {
  const std::string text = MessageText(id, {}, language);
  return text.substr(0, text.find('{'));
}

// A file that is missing or cannot be opened reads as an empty string, the same as an empty file.
// Binary mode keeps line ends as they are.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

std::string Converted(const std::string& utf8, const char* to) {
  iconv_t cd = iconv_open(to, "UTF-8");
  // Four bytes for each input byte, with a little extra, is more than GB18030 or UTF-16 needs, so
  // one call to iconv has room enough.
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size(), outLeft = out.size();
  char* o = out.data();
  EXPECT_NE(iconv(cd, &in, &inLeft, &o, &outLeft), static_cast<std::size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

namespace {

class Collect : public RowSink {
 public:
  std::vector<std::vector<std::string>> records;
  void Record(const CellRow& record) override { records.emplace_back(record.cells.begin(), record.cells.end()); }
  // Test output is expected to stay within the reader's limits, so an overlong record fails the
  // test instead of being dropped silently.
  void Overlong(long line) override { ADD_FAILURE() << "a record too long for the reader at line " << line; }
};

}  // namespace

std::vector<std::vector<std::string>> CsvRecordsOf(const std::string& text) {
  Collect collect;
  CsvReader reader(collect);
  std::string_view rest = text;
  // Left in place, the mark would become part of the first header's name, and CellOf would not
  // find that column.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  reader.Text(rest, false);
  reader.Finish();
  return collect.records;
}

std::string CellOf(const std::vector<std::vector<std::string>>& records, std::size_t row, const std::string& column) {
  if (records.empty()) {
    ADD_FAILURE() << "no header row";
    return {};
  }
  const auto& header = records[0];
  const auto at = std::find(header.begin(), header.end(), column);
  if (at == header.end()) {
    ADD_FAILURE() << "no column \"" << column << "\"";
    return {};
  }
  if (row + 1 >= records.size()) {
    ADD_FAILURE() << "no row " << row;
    return {};
  }
  const auto& cells = records[row + 1];
  const std::size_t index = static_cast<std::size_t>(at - header.begin());
  // A record shorter than the header reads as an empty cell there and does not fail the test.
  return index < cells.size() ? cells[index] : std::string();
}
