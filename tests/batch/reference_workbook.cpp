// Plans a staff list in CSV as talvesk-batch does, with the planner's own
// library, into a workbook written by libxlsxwriter: the reference that the
// planner's own workbooks are held to, cell by cell, and measured against.
//   reference_workbook LIST WORKBOOK [--keep-going]
// Exit status 0 when the workbook was written.
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "batch/batch_run.h"
#include "spreadsheet/csv_reader.h"
#include "spreadsheet/separator_detection.h"
#include "spreadsheet/text_decoder.h"
#include "tests/batch/reference_xlsx_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: reference_workbook LIST WORKBOOK [--keep-going]\n", stderr);
    return 2;
  }
  BatchSettings settings;
  settings.inputName = argv[1];
  settings.keepGoing = argc > 3 && std::strcmp(argv[3], "--keep-going") == 0;
  settings.sheetLimits = true;
  ReferenceXlsxWriter writer(argv[2]);
  TextDecoder decoder(Encoding::Detect);
  BatchRun run(settings, writer, decoder, stderr);
  CsvReader records(run);
  SeparatorDetection reader(records);
  const int in = open(argv[1], O_RDONLY);
  if (in < 0) {
    std::perror(argv[1]);
    return 1;
  }
  for (;;) {
    const std::span<char> space = decoder.Space();
    const ssize_t n = read(in, space.data(), space.size());
    if (n <= 0) break;
    decoder.Decode(static_cast<std::size_t>(n), reader.Target());
  }
  close(in);
  decoder.Finish(reader.Target());
  reader.Finish();
  run.EndOfInput();
  if (!run.OutputComplete()) return 1;
  std::string problem;
  if (!writer.Finish(problem)) {
    std::fprintf(stderr, "reference_workbook: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
