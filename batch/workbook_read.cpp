// WorkbookReader::Read: every part of the workbook inflated by zlib, in the
// order the reader asks for them.
#include "batch/workbook_reader.h"

bool WorkbookReader::Read(RandomAccessFile& file, std::string& problem) {
  if (!Open(file, problem)) return false;
  const ZipEntryData* part = nullptr;
  while (NextPart(part, problem)) {
    if (!Inflate(file, *part, [this](std::string_view piece) { return Take(piece); }, problem) || !EndPart(problem))
      return false;
  }
  return problem.empty();
}
