#pragma once
// A workbook (XLSX) of one worksheet, encoded from typed cells a row at a time
// so that memory stays flat however many rows: the package's parts are stored
// whole when it is made, then the sheet's XML is streamed through the
// deflater a quarter of a megabyte at a time, then the archive is completed.
//
// Every byte of the package and of its XML is written here, through zip/'s
// writer into `sink`; the sheet is compressed by `deflater`, which a front
// chooses. The same cells give the same bytes wherever the deflater gives the
// same bytes. Nothing fails here: a write that failed is the sink's to report.
// A worksheet's limits (spreadsheet/sheet_limits.h: its rows, columns and a
// cell's length) are the caller's to keep: a spreadsheet refuses a workbook
// beyond them.

#include <cstdint>
#include <span>
#include <string>

#include "spreadsheet/cell_format.h"
#include "spreadsheet/sheet_cell.h"
#include "spreadsheet/sheet_layout.h"
#include "spreadsheet/worksheet_xml.h"
#include "zip/zip_writer.h"

class WorkbookEncoder {
 public:
  // Writes every part but the sheet and starts the sheet, laid out as
  // `layout`, its cells naming their formats by their places in `formats`
  // (formats[0] also that of a cell that names none). Neither is kept.
  WorkbookEncoder(ZipSink& sink, Deflater& deflater, const SheetLayout& layout, std::span<const CellFormat> formats);
  WorkbookEncoder(const WorkbookEncoder&) = delete;
  WorkbookEncoder& operator=(const WorkbookEncoder&) = delete;

  // The sheet's next row, as SheetRowsXml::Row writes it.
  void Row(std::span<const SheetCell> cells);
  unsigned rows() const { return rows_.rows(); }

  // Ends the sheet (once; later calls do nothing). With a deflater that gives
  // its size later, waiting() until Deflated gives it.
  void EndSheet();
  bool waiting() const { return zip_.waiting(); }
  void Deflated(std::uint64_t compressedSize) { zip_.Deflated(compressedSize); }
  // Ends the sheet unless ended and completes the archive.
  void Finish();

 private:
  void Flush();

  ZipWriter zip_;
  PrintSetup print_;
  SheetRowsXml rows_;
  std::string sheet_;  // the sheet's text not yet handed to the archive
  bool ended_ = false;
};
