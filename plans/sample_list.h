#pragma once
// A small staff list to start from, as the page offers it for download: a
// header row of the columns' Chinese labels (the staff number and name passed
// through, three pay items, the two custom figures) and three rows that plan
// without a problem, one with each kind of custom figure and one without.
// Written as CSV by the spreadsheet files' CSV writer, or as a workbook by
// their workbook encoder (its amounts as numbers), into a front's sink.

#include "zip/zip_writer.h"

// The list as CSV (UTF-8 with its mark, CRLF). Cannot fail: a write that
// failed is the sink's to report.
void WriteSampleCsv(ZipSink& sink);

// The list as a workbook of one sheet, 名单, its header row bold and frozen,
// its sheet compressed by `deflater`. Cannot fail, as WriteSampleCsv.
void WriteSampleWorkbook(ZipSink& sink, Deflater& deflater);
