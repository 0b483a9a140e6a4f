/*
 * Takes a list from an open descriptor to a finished output. The first bytes decide the route:
 * text is pushed through the run piece by piece, a workbook is read at random offsets through a
 * file object that can report to the watch. Both routes meet again at the end of input, where the
 * plans are finished, then committed, each step tried only if the one before succeeded. Faults on
 * the way become messages held by the run, whose result is returned.
 */
#include "plans/file_run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

#include "plans/plans_csv.h"
#include "plans/plans_workbook_file.h"
#include "system/descriptor_file.h"
#include "system/open_file.h"
#include "system/read_up_to.h"

namespace {

BatchProblem CannotRead(int error) {
  return {BatchMessage::CannotReadList, 0, {}, {}, {{"reason", std::strerror(error)}}};
}

// The list as a workbook is read, each read told to a watch that may stop it.
class WatchedFile final : public RandomAccessFile {
 public:
  WatchedFile(RandomAccessFile& file, ReadWatch& watch) : file_(file), watch_(watch) {}
  bool ReadAt(std::uint64_t offset, std::span<char> into) override {
    if (!file_.ReadAt(offset, into)) return false;
    // The bytes read so far, not the offset: the archive's directory, read
    // first, lies at the file's end.
    read_ = std::min(read_ + into.size(), file_.Size());
    if (watch_.Going(read_, file_.Size())) return true;
    errno = ECANCELED;
    return false;
  }
  std::uint64_t Size() const override { return file_.Size(); }

 private:
  RandomAccessFile& file_;
  ReadWatch& watch_;
  std::uint64_t read_ = 0;
};

// Pushes `start` (the bytes already read) and the rest of `fd` (`size` bytes
// in all, 0 when not known) into the run, each piece told to `watch` if
// given; false when reading fails or the watch stops it (errno set).
bool PushAll(std::string_view start, int fd, std::uint64_t size, ReadWatch* watch, BatchRun& run) {
  run.Push(start);
  std::uint64_t done = start.size();
  for (;;) {
    // Asked before each read, the first included, so a run can be stopped with only `start`
    // consumed. With 8 bytes in `start` and a read of 4096, the watch hears 8, then 4104.
    if (watch && !watch->Going(done, size)) {
      errno = ECANCELED;
      return false;
    }
    const std::span<char> space = run.Space();
    const ssize_t n = read(fd, space.data(), space.size());
    // A signal came before any byte was read: nothing is lost, and the watch is asked again with
    // the same count.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    run.Push(static_cast<std::size_t>(n));
    done += static_cast<std::uint64_t>(n);
  }
}

BatchProblem OutputFailed(const OutputProblem& problem) {
  using Kind = OutputProblem::Kind;
  // An empty output name means standard output, which has its own message for two of the kinds
  // only.
  const bool standard = problem.output.empty();
  BatchMessage kind = BatchMessage::OutputCannotWrite;
  switch (problem.kind) {
    case Kind::CannotWrite: kind = standard ? BatchMessage::OutputCannotWriteStandard : kind; break;
    case Kind::CannotCreate: kind = BatchMessage::OutputCannotCreate; break;
    case Kind::CannotStage:
      kind = standard ? BatchMessage::OutputCannotStageStandard : BatchMessage::OutputCannotStage;
      break;
    case Kind::Disk: kind = BatchMessage::OutputDisk; break;
    case Kind::NumbersTaken: kind = BatchMessage::OutputNumbersTaken; break;
  }
  return {kind, 0, {}, {},
          {{"output", problem.output}, {"reason", problem.reason}, {"folder", problem.folder},
           {"setting", problem.setting}}};
}

}  // namespace

// Must list every message OutputFailed can return; a kind added there and not here would not count
// as an output fault.
bool IsOutputFault(BatchMessage kind) {
  constexpr BatchMessage kFaults[] = {BatchMessage::OutputCannotWrite, BatchMessage::OutputCannotWriteStandard,
                                      BatchMessage::OutputCannotCreate, BatchMessage::OutputCannotStage,
                                      BatchMessage::OutputCannotStageStandard, BatchMessage::OutputDisk,
                                      BatchMessage::OutputNumbersTaken};
  return std::find(std::begin(kFaults), std::end(kFaults), kind) != std::end(kFaults);
}

int OpenList(const std::string& path, BatchProblem& problem) {
  const int fd = OpenFile(path, O_RDONLY);
  if (fd < 0) problem = {BatchMessage::CannotOpen, 0, {}, {}, {{"reason", std::strerror(errno)}}};
  return fd;
}

BatchResult PlanListFile(const BatchOptions& options, int input, OutputFile& output, ProblemListener* listener,
                         ReadWatch* watch) {
  OutputProblem problem;
  // Opened before any input is read, so an output that cannot be made leaves the list unconsumed.
  if (!output.Open(problem)) return RefusedRun(options.inputName, OutputFailed(problem), ExitStatus::BadInput, listener);
  std::unique_ptr<TableWriter> writer;
  if (options.format == PlansFormat::Csv) writer = std::make_unique<PlansCsv>(output.fd());
  else writer = std::make_unique<PlansWorkbookFile>(output.fd());
  BatchRun run(options, *writer, listener);

  // Made before the first read, since it starts at the file's beginning.
  DescriptorFile file(input);
  char first[8];
  const long got = ReadUpTo(input, first);
  if (got < 0) {
    run.Refuse(CannotRead(errno));
    return run.Finish(false, output.name());
  }
  // May be shorter than 8 bytes, or empty, for a tiny list. A pipe cannot give these bytes again,
  // so PushAll is handed them to push first.
  const std::string_view start(first, static_cast<std::size_t>(got));
  std::optional<WatchedFile> watched;
  if (watch && file.Seekable()) watched.emplace(file, *watch);
  RandomAccessFile* list = file.Seekable() ? &file : nullptr;
  if (watched) list = &*watched;
  switch (run.Start(start, list)) {
    case BatchRun::Input::Text:
      if (!PushAll(start, input, file.Size(), watch, run)) run.Refuse(CannotRead(errno));
      break;
    case BatchRun::Input::Workbook:
      run.ReadWorkbook();
      break;
    case BatchRun::Input::Refused:
      break;
  }
  // Reached on all three routes, a refused list included, before the run is asked whether its
  // plans may be kept.
  run.EndInput();
  bool written = run.Keeps();
  if (std::string reason; written && !writer->Finish(reason)) {
    run.Fault(OutputFailed(output.WriteFailure(reason)));
    written = false;
  }
  // The writer works on the output's descriptor, so it is gone before the output is committed.
  writer.reset();
  if (written && !output.Commit(problem)) {
    run.Fault(OutputFailed(problem));
    written = false;
  }
  return run.Finish(written, output.name());
}
