#pragma once
// Records of CSV text as spreadsheets write it. The rules:
//   - cells are separated by commas (or another separator: a tab, a
//     semicolon); a record ends at CRLF, LF or a lone CR;
//     the end of the input ends the last record (no final line end needed);
//     lines with nothing on them are skipped;
//   - a cell that begins with a double quote is quoted: it holds commas and
//     line breaks as text, "" stands for one quote, and the next lone quote
//     closes it; text between the closing quote and the next comma or line end
//     is kept as it stands ("ab"c -> abc);
//   - a quote anywhere else is an ordinary character (ab"c stays ab"c);
//     spreadsheets never write one there, and a name keeps it as written;
//   - blanks belong to the cells: a name or a staff number passes on as
//     written, and the amount reader allows blanks around a figure itself.
// A record is at most a mebibyte of text and 16384 cells, so that memory stays
// small whatever the input: a quote left open near the top of a long list
// would otherwise gather the rest of the list into one cell.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "spreadsheet/cell_row.h"
#include "spreadsheet/text_decoder.h"

// Takes decoded text in pieces of any size and hands on each complete record.
// Records that lie whole in a piece are read in place, their cells pointing
// into the piece; only a record cut by the end of a piece is copied, into a
// buffer made when the first record is cut and grown (doubling, up to the
// record limit) as longer ones need, and only a quoted cell with "" or text
// after its closing quote is rebuilt, in a second one made the same way.
// Nothing is allocated per record once the buffers are as long as the
// longest records.
class CsvReader final : public DecodedText {
 public:
  explicit CsvReader(RowSink& records);
  // The byte between cells, ',' unless set; set before the first text.
  void SetSeparator(char separator) { separator_ = separator; }

  void Text(std::string_view text, bool replaced) override;
  // Ends the input: hands on a last record that has no line end.
  void Finish();

  static constexpr std::size_t kMaxRecordBytes = kMaxRowBytes;
  static constexpr std::size_t kMaxCells = kMaxRowCells;

 private:
  // Hands on the complete records at the start of `text`, blank lines
  // skipped, and returns how many bytes they took; at the end of the input
  // the text's end ends the last record. `replaced` lists where replaced
  // pieces begin in `text`, in order.
  std::size_t Records(std::string_view text, bool atEnd, std::span<const std::size_t> replaced);
  // Reads the record at `p` and hands it on; returns where the next one may
  // begin, or nullptr when the text ends inside it (or it is overlong).
  // `replacedAt` is the first replaced piece at or after `p`, if any.
  const char* Record(const char* p, const char* end, bool atEnd, const char* replacedAt);
  // Reads the carried text again once enough has been added since the last try.
  void ReadCarry(bool atEnd);
  void Carry(std::string_view text);
  // A piece of a rebuilt cell; false when the record is too long.
  bool Rebuild(const char* begin, const char* end);
  void Overlong(long line);

  RowSink& records_;
  std::unique_ptr<char[]> carry_;     // a record cut by the end of a piece, and what follows it
  std::size_t carried_ = 0;
  std::size_t carryRoom_ = 0;         // the size of carry_
  std::size_t tried_ = 0;             // carried_ when the carry was last read
  std::vector<std::size_t> replaced_; // where replaced pieces begin in the carry
  std::unique_ptr<char[]> rebuilt_;   // quoted cells that differ from their text
  std::size_t rebuiltSize_ = 0;
  std::size_t rebuiltRoom_ = 0;       // the size of rebuilt_
  std::vector<std::string_view> cells_;
  long line_ = 1;         // the physical line of the next byte not yet taken
  bool afterCr_ = false;  // the last byte taken was a CR (CR LF is one line end)
  bool overlong_ = false;
  char separator_ = ',';
};
