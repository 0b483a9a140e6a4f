#pragma once
// The separator of a staff list, taken from its header row: spreadsheets save
// "CSV" with commas, their "Unicode text" with tabs, and in some languages CSV
// with semicolons. The header row names every column, so the separator that
// splits it is the list's.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/csv_reader.h"
#include "spreadsheet/text_decoder.h"

// Stands before a CsvReader: holds the decoded text until the header row is
// complete (its first line end outside quotes, or a record's worth of text),
// sets the reader's separator from it, and from then on passes every piece on
// as it comes.
class SeparatorDetection : public DecodedText {
 public:
  explicit SeparatorDetection(CsvReader& reader) : reader_(reader) {}

  void Text(std::string_view text, bool replaced) override;
  // Where the next text should go: this until the separator is decided, then
  // the reader itself, so that the rest of a long list skips a call a piece.
  DecodedText& Target() { return decided_ ? static_cast<DecodedText&>(reader_) : *this; }
  // Ends the input: decides with what came and finishes the reader.
  void Finish();

  // The separator chosen: of comma, tab and semicolon the one found most
  // often outside quotes in the header row (the first on a tie, in that
  // order); a comma when there is none, so a header of one column is one.
  char separator() const { return separator_; }

 private:
  void Decide();

  CsvReader& reader_;
  bool decided_ = false;
  bool quoted_ = false;               // the held text ends inside quotes
  bool content_ = false;              // something other than line ends has come
  std::string held_;                  // the text so far, before the decision
  std::vector<std::size_t> replaced_; // where replaced pieces begin in held_
  std::array<std::size_t, 3> counts_{};  // commas, tabs, semicolons outside quotes so far
  char separator_ = ',';
};
