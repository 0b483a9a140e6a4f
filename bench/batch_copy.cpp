// The floor of the batch planner's benchmark: the same staff list copied
// through the same decoder, CSV reader and CSV writer, with nothing planned
// (each row gains only an empty cell, where the plans have their status).
//   batch_copy INPUT OUTPUT
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "spreadsheet/csv_reader.h"
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/text_decoder.h"

namespace {

class Copy : public RowSink {
 public:
  explicit Copy(CsvWriter& writer) : writer_(writer) {}
  void Record(const CellRow& record) override {
    writer_.Cells(record.cells);
    writer_.Cell({});
    writer_.EndRow();
  }
  void Overlong(long) override { overlong = true; }
  bool overlong = false;

 private:
  CsvWriter& writer_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: batch_copy INPUT OUTPUT\n");
    return 2;
  }
  const int in = open(argv[1], O_RDONLY);
  const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (in < 0 || out < 0) return 1;
  CsvWriter writer(out);
  Copy copy(writer);
  TextDecoder decoder(Encoding::Detect);
  CsvReader reader(copy);
  for (ssize_t n; (n = read(in, decoder.Space().data(), decoder.Space().size())) > 0;)
    decoder.Decode(static_cast<std::size_t>(n), reader);
  decoder.Finish(reader);
  reader.Finish();
  return writer.Finish() && !copy.overlong ? 0 : 1;
}
