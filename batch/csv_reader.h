#pragma once
// Records of CSV text as spreadsheets write it, read with libcsv: commas,
// cells in double quotes holding commas, doubled quotes and line breaks, CRLF,
// LF or CR line ends, blank lines skipped. Cells are passed on exactly as they
// stand, blanks included.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/text_decoder.h"

struct csv_parser;

struct CsvRecord {
  std::span<const std::string_view> cells;  // valid during the call only
  long line;            // the physical line (from 1) where the record starts
  bool replacedBytes;   // bytes the encoding could not read are in it
  bool unclosedQuote;   // the input ended inside a quoted cell
};

class CsvRecords {
 public:
  virtual void Record(const CsvRecord& record) = 0;
  // The record starting on `line` is longer than a reader keeps (a mebibyte,
  // or 16384 cells); nothing more of the input is read.
  virtual void Overlong(long line) = 0;

 protected:
  ~CsvRecords() = default;
};

// Takes decoded text in pieces of any size and hands on each complete record.
// Memory: the longest record so far (at most a mebibyte), kept and reused;
// nothing per cell.
class CsvReader : public DecodedText {
 public:
  explicit CsvReader(CsvRecords& records);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  void Text(std::string_view text, bool replaced) override;
  // Ends the input: hands on a last record that has no line end.
  void Finish();

 private:
  static void EndCell(void* data, std::size_t size, void* self);
  static void EndRecord(int terminator, void* self);
  void Feed(std::string_view piece);
  void Parse(std::string_view piece);

  CsvRecords& records_;
  csv_parser* parser_;
  std::string text_;                    // the current record's cells, end to end
  std::vector<std::size_t> ends_;       // where each cell ends in text_
  std::vector<std::string_view> cells_;
  long line_ = 1;            // the physical line of the next byte
  bool afterCr_ = false;     // the last byte was a CR (CR LF is one line end)
  long recordLine_ = 1;
  bool recordReplaced_ = false;
  bool unclosedQuote_ = false;
  bool overlong_ = false;
};
