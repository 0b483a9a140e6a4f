/*
 * Takes one list from its first bytes to a BatchResult, with everything held in a single RunState.
 * Start sorts the input into text, workbook or refused. Text then goes through Space and Push into
 * the decoder and on to the separator, while a workbook is walked with NextPart, Take and EndPart.
 * EndInput closes the text stages and the planner, and Finish builds the result. A refusal sets a
 * flag that later steps test, so only the first one is reported.
 */
#include "batch/batch_run.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "batch/input_faults.h"
#include "batch/run_state.h"
#include "spreadsheet/compound_file.h"

// With 501 problems, kept holds 500, count is 501 and the next listener has heard all 501.
void RunProblems::Problem(const BatchProblem& problem) {
  ++count;
  if (kept.size() < kKeptProblems) kept.push_back(problem);
  if (next_) next_->Problem(problem);
}

BatchRun::BatchRun(BatchOptions options, TableWriter& plans, ProblemListener* listener)
    : state_(std::make_unique<RunState>(std::move(options), plans, listener)) {}

BatchRun::~BatchRun() = default;

BatchRun::Input BatchRun::Start(std::string_view first, RandomAccessFile* file) {
  RunState& p = *state_;
  if (LooksLikeCompoundFile(first)) {  // an .xls, or a workbook behind a password: no text
    Refuse(CompoundFileRefusal(file ? KindOfCompoundFile(*file) : CompoundFileKind::Unknown));
    return Input::Refused;
  }
  if (!LooksLikeWorkbook(first)) return Input::Text;
  if (!file) {
    Refuse({BatchMessage::WorkbookFromPipe});
    return Input::Refused;
  }
  p.file = file;
  p.workbook = true;
  return Input::Workbook;
}

std::span<char> BatchRun::Space() { return state_->decoder.Space(); }

void BatchRun::Push(std::size_t filled) { state_->decoder.Decode(filled, state_->separated.Target()); }

// Copies in pieces of the decoder's space: with room for 4 bytes, 10 go in as 4, 4 and 2. Space()
// must offer room on each turn, or bytes would never shrink.
void BatchRun::Push(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::span<char> space = Space();
    const std::size_t n = std::min(space.size(), bytes.size());
    std::memcpy(space.data(), bytes.data(), n);
    Push(n);
    bytes.remove_prefix(n);
  }
}

bool BatchRun::NextPart(const ZipEntryData*& part) {
  RunState& p = *state_;
  if (p.refused || !p.file) return false;
  WorkbookProblem problem;
  // Built and opened on the first call only; if Open fails, the refusal ends later calls above.
  if (!p.parts) {
    p.parts.emplace(p.planner, p.options.sheet, &p.listSheet);
    if (!p.parts->Open(*p.file, problem)) return p.RefuseWorkbook(problem);
  }
  if (p.parts->NextPart(part, problem)) return true;
  // No part and no fault means the end of the workbook; only then is read set, which Keeps
  // requires.
  if (problem.fault != WorkbookFault::None) return p.RefuseWorkbook(problem);
  p.ReadAsWorkbook(p.parts->sheetName());
  return false;
}

bool BatchRun::Take(std::string_view piece) { return !state_->refused && state_->parts->Take(piece); }

bool BatchRun::EndPart(bool inflated) {
  RunState& p = *state_;
  if (p.refused) return false;
  if (!inflated) return p.RefuseWorkbook(p.parts->NotInflating());
  WorkbookProblem problem;
  // RefuseWorkbook always returns false, so a failed part gives false here.
  return p.parts->EndPart(problem) || p.RefuseWorkbook(problem);
}

void BatchRun::Refuse(BatchProblem problem) {
  RunState& p = *state_;
  if (p.refused) return;  // the first reason is the run's
  p.refused = true;
  p.problems.Problem(problem);
}

void BatchRun::EndInput() {
  RunState& p = *state_;
  if (p.ended || p.refused) return;
  p.ended = true;
  if (!p.workbook) {
    // The decoder finishes first, so that anything it still writes reaches the separator before
    // that is finished.
    p.decoder.Finish(p.separated.Target());
    p.separated.Finish();
    // A list of ASCII only is UTF-8 as much as it is anything else.
    const Encoding encoding = p.decoder.encoding() == Encoding::Detect ? Encoding::Utf8 : p.decoder.encoding();
    p.read = InputRead{false, encoding, p.separated.separator(), {}, false};
  }
  p.planner.EndOfInput();
}

bool BatchRun::Keeps() const {
  const RunState& p = *state_;
  return !p.refused && p.read && p.planner.OutputComplete();
}

// Unlike Refuse, this can report several problems and leaves refused alone; Finish then gives
// BadInput even if the plans were written.
void BatchRun::Fault(BatchProblem problem) {
  state_->faulted = true;
  state_->problems.Problem(problem);
}

// Moves the kept problems out of the state, so call it once.
BatchResult BatchRun::Finish(bool written, std::string output) {
  RunState& p = *state_;
  BatchResult result;
  const bool clean = written && !p.faulted && !p.refused && p.planner.InputClean();
  result.status = clean ? ExitStatus::Done : ExitStatus::BadInput;
  result.inputName = p.options.inputName;
  result.counts = p.planner.counts();
  result.counts.problems = p.problems.count;
  result.totals = p.planner.totals();
  result.problems = std::move(p.problems.kept);
  result.columns = p.planner.Columns();
  if (!p.refused) result.read = p.read;
  result.output = std::move(output);
  result.written = written;
  return result;
}

BatchResult RefusedRun(std::string inputName, BatchProblem problem, ExitStatus status, ProblemListener* listener) {
  // The listener hears the problem before it is moved into the result.
  if (listener) listener->Problem(problem);
  BatchResult result;
  result.status = status;
  result.inputName = std::move(inputName);
  result.counts.problems = 1;
  result.problems.push_back(std::move(problem));
  return result;
}

bool RunState::RefuseWorkbook(const WorkbookProblem& problem) {
  if (refused) return false;
  refused = true;
  if (problem.fault == WorkbookFault::NoSheetTaken) {
    for (const BatchProblem& told : listSheet.Refusal(problem)) problems.Problem(told);
  } else {
    problems.Problem(WorkbookRefusal(problem));
  }
  return false;
}

void RunState::ReadAsWorkbook(std::string sheet) {
  read = InputRead{true, Encoding::Utf8, ',', std::move(sheet), !options.sheet.empty(), listSheet.passedBy()};
}
