// The message catalogue speaks both languages: every message has its Chinese
// as well as its English, with the same parameters, so that no message falls
// back to the other language or loses a file, line, cell, column or value.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "texts/batch_messages.h"

namespace {

// The {names} of `text`, sorted, each as often as it appears.
std::vector<std::string> ParametersOf(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    names.emplace_back(text.substr(open + 1, close - open - 1));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MessageCatalogue, EveryMessageHasBothTextsWithTheSameParameters) {
  for (const BatchMessageText& message : kBatchMessages) {
    SCOPED_TRACE(message.english);
    EXPECT_NE(*message.english, '\0');
    EXPECT_NE(*message.chinese, '\0');
    EXPECT_NE(std::string_view(message.chinese), message.english);
    EXPECT_EQ(ParametersOf(message.chinese), ParametersOf(message.english)) << message.chinese;
  }
}

}  // namespace
