#include "batch_command/batch_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "batch/batch_run.h"
#include "spreadsheet/compound_file.h"
#include "spreadsheet/csv_reader.h"
#include "batch/plans_csv.h"
#include "system/descriptor_file.h"
#include "spreadsheet/separator_detection.h"
#include "batch_command/options.h"
#include "spreadsheet/row_relay.h"
#include "system/output_file.h"
#include "system/owned_fd.h"
#include "system/same_file.h"
#include "spreadsheet/text_decoder.h"
#include "batch/plans_workbook_file.h"
#include "spreadsheet/workbook_reader.h"
#include "system/binary_streams.h"
#include "system/console_text.h"
#include "system/open_file.h"

namespace {

const char kNoListGiven[] =
    "talvesk-batch: 没有给出名单：请写出名单文件的名字，如 talvesk-batch 工资表.xlsx -o 方案.csv"
    "（在终端里输入名单时写作 talvesk-batch -）\n";

int Fail(std::FILE* messages, const std::string& problem, int status) {
  WriteText(messages, "talvesk-batch: " + problem + "\n");
  return status;
}

// Reads up to `into.size()` bytes of `fd`; how many, or -1 when reading fails.
ssize_t ReadSome(int fd, std::span<char> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t n = read(fd, into.data() + done, into.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// Reads `start` (the bytes already read) and the rest of `fd` through the
// decoder into the reader; false with `problem` set when reading fails.
bool ReadAll(std::string_view start, int fd, TextDecoder& decoder, SeparatorDetection& reader, std::string& problem) {
  if (!start.empty()) {
    std::memcpy(decoder.Space().data(), start.data(), start.size());
    decoder.Decode(start.size(), reader.Target());
  }
  for (;;) {
    const std::span<char> space = decoder.Space();
    const ssize_t n = read(fd, space.data(), space.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    decoder.Decode(static_cast<std::size_t>(n), reader.Target());
  }
  decoder.Finish(reader.Target());
  reader.Finish();
  return true;
}

}  // namespace

int RunBatchCommand(std::span<char* const> args, std::FILE* messages, NewPlansFile* newFile) {
  Options options;
  std::string problem;
  if (!ParseOptions(args, options, problem))
    return Fail(messages, problem + "\n(talvesk-batch --help 显示用法)", kExitBadUsage);
  if (options.help) {
    WriteText(stdout, HelpText());
    return kExitDone;
  }

  // With no list named, a terminal would wait for one to be typed, silently
  // (and a console opened by a double click then vanish): say how to give one.
  if (!options.inputNamed && InputIsTerminal()) {
    WriteText(messages, HelpText() + "\n" + kNoListGiven);
    AwaitKeyInOwnConsole("按任意键关闭此窗口。\n");
    return kExitBadUsage;
  }
  const bool fromStdin = options.input.empty();
  if (fromStdin) ReadStandardInputAsBytes();
  OwnedFd opened(fromStdin ? -1 : OpenFile(options.input, O_RDONLY));
  const int in = fromStdin ? STDIN_FILENO : opened.get();
  if (in < 0) return Fail(messages, "cannot open '" + options.input + "': " + std::strerror(errno), kExitBadInput);
  const std::string& target = options.xlsx.empty() ? options.output : options.xlsx;
  const std::string inputName = fromStdin ? "-" : options.input;
  if (IsSameFile(in, options.input, target))
    return Fail(messages, "'" + target + "' is the input '" + inputName + "' itself: writing it would replace the list",
                kExitBadUsage);

  OutputFile out = newFile ? OutputFile(newFile->names) : OutputFile(target);
  if (!out.Open(problem)) return Fail(messages, problem, kExitBadInput);
  std::unique_ptr<TableWriter> writer;
  if (options.xlsx.empty()) writer = std::make_unique<PlansCsv>(out.fd());
  else writer = std::make_unique<PlansWorkbookFile>(out.fd());

  BatchSettings settings;
  settings.inputName = inputName;
  settings.keepGoing = options.keepGoing;
  settings.safeCsv = options.safeCsv && options.xlsx.empty();  // a workbook's cells are text already
  settings.sheetLimits = !options.xlsx.empty();
  TextDecoder decoder(options.encoding);
  BatchRun run(settings, *writer, decoder, messages);

  // A workbook is known by its first bytes, whatever the file's name.
  char first[8];
  const ssize_t got = ReadSome(in, first);
  if (got < 0) return Fail(messages, "cannot read '" + inputName + "': " + std::strerror(errno), kExitBadInput);
  const std::string_view start(first, static_cast<std::size_t>(got));
  std::string readAs;  // a workbook's sheet; empty for CSV text
  char separator = ',';
  if (LooksLikeCompoundFile(start)) {  // an .xls, or a workbook behind a password: no text
    DescriptorFile file(in);
    const CompoundFileKind kind = file.Seekable() ? KindOfCompoundFile(file) : CompoundFileKind::Unknown;
    return Fail(messages, CompoundFileRefusal(inputName, kind), kExitBadInput);
  }
  if (LooksLikeWorkbook(start)) {
    DescriptorFile file(in);
    if (!file.Seekable())
      return Fail(messages, "'" + inputName + "' is a workbook, which cannot be read from a pipe: give its file name",
                  kExitBadInput);
    // The rows are planned on a thread of their own while the sheet is read.
    RowRelay relay(run);
    WorkbookReader workbook(relay);
    const bool read = workbook.Read(file, problem);
    relay.Finish();
    opened.Close();
    if (!read) return Fail(messages, CannotReadWorkbook(inputName, problem), kExitBadInput);
    readAs = workbook.ReadAs();
  } else {
    CsvReader records(run);
    SeparatorDetection reader(records);
    const bool read = ReadAll(start, in, decoder, reader, problem);
    opened.Close();
    if (!read) return Fail(messages, "cannot read '" + inputName + "': " + problem, kExitBadInput);
    separator = reader.separator();
  }
  run.EndOfInput();
  const auto finish = [&](bool written, int status) {
    if (readAs.empty()) run.Summary(separator, out.name(), written);
    else run.Summary(readAs, out.name(), written);
    return status;
  };
  if (!run.OutputComplete()) return finish(false, kExitBadInput);  // the new file goes with `out`
  if (!writer->Finish(problem)) {
    Fail(messages, out.WriteFailure(problem), kExitBadInput);
    return finish(false, kExitBadInput);
  }
  writer.reset();
  if (!out.Commit(problem)) {
    Fail(messages, problem, kExitBadInput);
    return finish(false, kExitBadInput);
  }
  if (newFile) newFile->written = out.name();
  return finish(true, run.InputClean() ? kExitDone : kExitBadInput);
}
