#pragma once
// One batch run, the same for every front (the command, the page's worker,
// TalveskBatch.exe): a staff list in, its plans out to the front's writer, and
// a typed result (batch_result.h) that each front shows in its own way.
//
// The list's first bytes tell what it is, whatever its name (a workbook, an
// old binary workbook or one behind a password, or text); the run looks at
// them once, for every front. Text is pushed in pieces of any size; a
// workbook is read from the file at any offset, either with the build's
// inflater (ReadWorkbook) or part by part by a front that inflates itself
// (the page, with the browser's inflater). A run:
//   BatchRun run(options, plans, &listener);
//   switch (run.Start(first, file)) {
//     case BatchRun::Input::Text: Push the whole list, its first bytes too
//     case BatchRun::Input::Workbook: ReadWorkbook, or NextPart / Take / EndPart
//     case BatchRun::Input::Refused: nothing more to read
//   }
//   run.EndInput();
//   written = run.Keeps() && the front's writer finishes and its output is kept;
//   BatchResult result = run.Finish(written, outputName);

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "batch/batch_options.h"
#include "batch/batch_result.h"
#include "batch/table_writer.h"
#include "system/random_access_file.h"
#include "zip/zip_reader.h"

struct RunState;

class BatchRun {
 public:
  // A run whose plans go to `plans` (CSV or a workbook, as `options.format`
  // says) and whose problems reach `listener`, if given, as they are found.
  BatchRun(BatchOptions options, TableWriter& plans, ProblemListener* listener = nullptr);
  ~BatchRun();
  BatchRun(const BatchRun&) = delete;
  BatchRun& operator=(const BatchRun&) = delete;

  enum class Input { Text, Workbook, Refused };
  // What the list is, by `first`, its first bytes (eight, or all of a shorter
  // list); they are not taken: a text list is pushed from its start. `file`
  // is the list read at any offset where the front has it so (not a pipe):
  // a workbook is read from it, a compound file's directory told by it.
  // Refused (the problem reported) for an old binary workbook or one behind
  // a password, and for a workbook without `file`. A list pushed without
  // Start is read as text, whatever its first bytes.
  Input Start(std::string_view first, RandomAccessFile* file);

  // A text list pushed in pieces: the next bytes are put at Space() (as many
  // as it holds, or fewer) and pushed by their count.
  std::span<char> Space();
  void Push(std::size_t filled);
  // `bytes` pushed, however many.
  void Push(std::string_view bytes);

  // The workbook read with the build's inflater, its rows planned on a thread
  // of their own (native builds only).
  void ReadWorkbook();
  // The workbook read part by part by a front that inflates: NextPart says
  // which part is next and where its stored bytes lie (false once there is
  // none, the workbook read or refused); its content goes to Take in pieces
  // (false once no more is needed) and EndPart ends it, `inflated` false
  // when its stored bytes did not inflate (false when the workbook is
  // refused).
  bool NextPart(const ZipEntryData*& part);
  bool Take(std::string_view piece);
  bool EndPart(bool inflated);

  // The list cannot be read (a read that failed): reported, and the run ends
  // without its summary.
  void Refuse(BatchProblem problem);
  // The list has ended: a missing header row is reported.
  void EndInput();
  // After EndInput: whether the plans may be kept (the list was read, a
  // header row taken and, without keepGoing, every row good).
  bool Keeps() const;
  // A problem of the front's own after the list was read (the plans could not
  // be written): reported; the summary stays.
  void Fault(BatchProblem problem);

  // Ends the run: the plans were `written` as `output` (the name messages
  // give) or not. The status is Done only when they were and every row was good.
  BatchResult Finish(bool written, std::string output);

 private:
  std::unique_ptr<RunState> state_;
};

// The result of a run refused before it began (a list that cannot be opened,
// a command line's fault), its problem told to `listener` if given.
BatchResult RefusedRun(std::string inputName, BatchProblem problem, ExitStatus status,
                       ProblemListener* listener = nullptr);
