// The relay between the reading of a worksheet and the planning of its rows:
// every record reaches the taker as it was given, in its order, on one thread
// of the relay's own, across many batches and past records longer than one.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "spreadsheet/row_relay.h"

namespace {

// A record as the taker sees it, kept after the call: each cell's text and,
// for one in the record's text, where it lies there (-1 for one elsewhere).
struct Seen {
  long line;
  bool replaced, unclosed, overlong;
  std::vector<std::string> cells;
  std::vector<long> places;
  std::vector<SheetValue> values;
  std::string text;
  bool operator==(const Seen&) const = default;
};

class Collect : public RowSink {
 public:
  std::vector<Seen> seen;
  std::vector<std::thread::id> threads;
  void Record(const CellRow& record) override {
    Seen s{record.line, record.replacedBytes, record.unclosedQuote, false, {}, {}, {}, std::string(record.text)};
    for (std::string_view cell : record.cells) {
      s.cells.emplace_back(cell);
      const bool inText = !record.text.empty() && cell.data() >= record.text.data() &&
                          cell.data() + cell.size() <= record.text.data() + record.text.size();
      s.places.push_back(inText ? static_cast<long>(cell.data() - record.text.data()) : -1);
    }
    s.values.assign(record.values.begin(), record.values.end());
    seen.push_back(std::move(s));
    threads.push_back(std::this_thread::get_id());
  }
  void Overlong(long line) override {
    seen.push_back({line, false, false, true, {}, {}, {}, {}});
    threads.push_back(std::this_thread::get_id());
  }
};

// Hands `count` records of every shape to `records`: a worksheet's row laid
// out one comma apart (an empty cell between two, its values beside it), a
// CSV record whose quoted cell lies outside its text, cells with no text at
// all, a record far longer than a batch, and an overlong report at the end.
void Give(RowSink& records, int count) {
  const std::string huge(700 * 1024, 'x');
  for (int i = 0; i < count; ++i) {
    const long line = i + 1;
    if (i % 3 == 0) {
      const std::string text = "T" + std::to_string(i) + ",," + std::to_string(i * 7) + ".5";
      const std::size_t comma = text.find(',');
      const std::string_view all(text);
      const std::string_view cells[] = {all.substr(0, comma), all.substr(comma + 1, 0), all.substr(comma + 2)};
      const SheetValue values[] = {SheetValue::Text, SheetValue::Text, i % 2 ? SheetValue::Date : SheetValue::Text};
      records.Record(CellRow{cells, line, false, false, values, text});
    } else if (i % 3 == 1) {
      const std::string text = "\"a\"\"b\",c" + std::to_string(i);
      const std::string rebuilt = "a\"b";
      const std::string_view cells[] = {rebuilt, std::string_view(text).substr(7)};
      records.Record(CellRow{cells, line, i % 4 == 1, i % 5 == 1, {}, text});
    } else {
      const std::string first = i == 500 ? huge : "名" + std::to_string(i);
      const std::string_view cells[] = {first, {}};
      records.Record(CellRow{cells, line, false, false});
    }
  }
  records.Overlong(count + 1);
}

TEST(RowRelay, EveryRecordReachesTheTakerAsItWasGiven) {
  constexpr int kCount = 20000;  // many batches
  Collect direct, relayed;
  Give(direct, kCount);
  {
    RowRelay relay(relayed);
    Give(relay, kCount);
    relay.Finish();
    ASSERT_EQ(relayed.seen.size(), direct.seen.size());  // all taken once Finish returns
  }
  for (std::size_t i = 0; i < direct.seen.size(); ++i) ASSERT_EQ(relayed.seen[i], direct.seen[i]) << "record " << i;
  for (std::thread::id id : relayed.threads) {
    EXPECT_EQ(id, relayed.threads.front());
    EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(RowRelay, ARelayLeftWithoutFinishHandsOnItsRecords) {
  Collect relayed;
  {
    RowRelay relay(relayed);
    Give(relay, 10);
  }
  EXPECT_EQ(relayed.seen.size(), 11u);
  Collect none;
  { RowRelay relay(none); }
  EXPECT_TRUE(none.seen.empty());
}

}  // namespace
