/*
 * Gathers the sheet's XML in one buffer and passes it on in pieces, inside an archive entry that
 * the constructor opens after the other parts and EndSheet closes.
 */
#include "spreadsheet/workbook_encoder.h"

#include "spreadsheet/workbook_package.h"

namespace {
constexpr std::size_t kSheetPiece = 1 << 18;  // handed to the archive at this size
}  // namespace

WorkbookEncoder::WorkbookEncoder(ZipSink& sink, Deflater& deflater, const SheetLayout& layout,
                                 std::span<const CellFormat> formats)
    : zip_(sink, deflater), print_(layout.print) {
  for (const PackagePart& part : PackageParts(layout, formats)) zip_.Stored(part.name, part.content);
  zip_.Begin(kWorksheetPart);
  // Size is tested only after a whole row, so 64 KiB beyond the 256 KiB piece spares most
  // regrowth.
  sheet_.reserve(kSheetPiece + (1 << 16));
  AppendSheetStart(sheet_, layout);
}

void WorkbookEncoder::Flush() {
  zip_.Write(sheet_);
  sheet_.clear();
}

void WorkbookEncoder::Row(std::span<const SheetCell> cells) {
  rows_.Row(sheet_, cells);
  if (sheet_.size() >= kSheetPiece) Flush();
}

void WorkbookEncoder::EndSheet() {
  // Finish comes here too, and the entry must close once.
  if (ended_) return;
  ended_ = true;
  AppendSheetEnd(sheet_, print_);
  Flush();
  zip_.End();
}

void WorkbookEncoder::Finish() {
  EndSheet();
  zip_.Finish();
}
