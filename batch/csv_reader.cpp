#include "batch/csv_reader.h"

#include <csv.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// libcsv's state between records (ROW_NOT_BEGUN in its source): the next byte
// that is not a line end begins a record.
constexpr int kBetweenRecords = 0;
constexpr int kInCell = 2;  // FIELD_BEGUN

// Blanks belong to the cells: a name or a staff number passes on as written,
// and the amount reader allows blanks around a figure itself.
int NoSpace(unsigned char) { return 0; }

// A record is at most a mebibyte and 16384 cells, so that memory stays small
// whatever the input: a quote left open near the top of a long list would
// otherwise gather the rest of the list into one cell. libcsv grows its cell
// buffer through this function and stops with an error when it refuses.
constexpr std::size_t kMaxRecordBytes = 1 << 20;
constexpr std::size_t kMaxCells = 1 << 14;
void* CappedRealloc(void* buffer, std::size_t size) {
  return size > kMaxRecordBytes ? nullptr : std::realloc(buffer, size);
}

}  // namespace

CsvReader::CsvReader(CsvRecords& records) : records_(records), parser_(new csv_parser) {
  if (csv_init(parser_, 0) != 0) throw std::bad_alloc();
  csv_set_space_func(parser_, NoSpace);
  csv_set_realloc_func(parser_, CappedRealloc);
  csv_set_blk_size(parser_, 4096);
}

CsvReader::~CsvReader() {
  csv_free(parser_);
  delete parser_;
}

void CsvReader::Text(std::string_view text, bool replaced) {
  if (overlong_) return;  // the rest of the input is not read
  if (replaced) {
    // The replacement joins the record in progress, or begins the next one.
    if (parser_->pstate == kBetweenRecords) recordLine_ = line_;
    recordReplaced_ = true;
    afterCr_ = false;
    Parse(text);
    return;
  }
  // One line at a time, so that each record knows the line it starts on: a
  // record begins only between records, and a piece holds one line end at most.
  while (!text.empty() && !overlong_) {
    // The first line end, LF or CR, found with memchr (the scan runs in wide steps).
    const char* begin = text.data();
    const void* lf = std::memchr(begin, '\n', text.size());
    std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) + 1 : text.size();
    if (const void* cr = std::memchr(begin, '\r', end)) end = static_cast<std::size_t>(static_cast<const char*>(cr) - begin) + 1;
    Feed(text.substr(0, end));
    text.remove_prefix(end);
  }
}

void CsvReader::Feed(std::string_view piece) {
  if (parser_->pstate == kBetweenRecords) recordLine_ = line_;
  Parse(piece);
  const char last = piece.back();
  if (last == '\r') ++line_;
  else if (last == '\n' && !(piece.size() == 1 && afterCr_)) ++line_;
  afterCr_ = last == '\r';
}

void CsvReader::Parse(std::string_view piece) {
  const std::size_t parsed = csv_parse(parser_, piece.data(), piece.size(), EndCell, EndRecord, this);
  if (parsed < piece.size() || csv_error(parser_) != CSV_SUCCESS) overlong_ = true;
  if (overlong_) records_.Overlong(recordLine_);
}

void CsvReader::Finish() {
  if (overlong_) return;
  unclosedQuote_ = parser_->pstate == kInCell && parser_->quoted;
  csv_fini(parser_, EndCell, EndRecord, this);
  unclosedQuote_ = false;
}

void CsvReader::EndCell(void* data, std::size_t size, void* self) {
  auto& reader = *static_cast<CsvReader*>(self);
  if (reader.text_.size() + size > kMaxRecordBytes || reader.ends_.size() >= kMaxCells) reader.overlong_ = true;
  if (reader.overlong_) return;
  if (size > 0) reader.text_.append(static_cast<const char*>(data), size);
  reader.ends_.push_back(reader.text_.size());
}

void CsvReader::EndRecord(int, void* self) {
  auto& reader = *static_cast<CsvReader*>(self);
  if (reader.overlong_) return;
  reader.cells_.clear();
  std::size_t begin = 0;
  for (std::size_t end : reader.ends_) {
    reader.cells_.emplace_back(reader.text_.data() + begin, end - begin);
    begin = end;
  }
  reader.records_.Record({reader.cells_, reader.recordLine_, reader.recordReplaced_, reader.unclosedQuote_});
  reader.text_.clear();
  reader.ends_.clear();
  reader.recordReplaced_ = false;
}
