/*
 * Builds a message from the inside out: the text of the requested id comes first, then each
 * message reached through `within` wraps the text so far, until one names itself. Put fills one
 * template in a single left-to-right pass, appending to its output.
 */
#include "batch/message_text.h"

namespace {

bool IsFrame(BatchMessage id) {
  return id == BatchMessage::AtLine || id == BatchMessage::OfFile || id == BatchMessage::OfProgram;
}

const std::string* Find(std::span<const MessageParameter> parameters, std::string_view name) {
  for (const MessageParameter& parameter : parameters)
    if (parameter.name == name) return &parameter.value;
  return nullptr;
}

// One message's text with its parameters, and `what` as {what}.
void Put(const BatchMessageText& message, std::span<const MessageParameter> parameters, Language language,
         std::string_view what, std::string& text) {
  const std::string_view words = language == Language::Chinese ? message.chinese : message.english;
  // With "a {x} b" and x = "5", the first round appends "a " and "5" and moves to 5, just past the
  // brace; the next appends " b".
  for (std::size_t at = 0; at < words.size();) {
    const std::size_t open = words.find('{', at);
    // A missing '{' carries npos into `close`, so one test covers both no brace and an unclosed
    // one.
    const std::size_t close = open == std::string_view::npos ? open : words.find('}', open);
    if (close == std::string_view::npos) {
      text += words.substr(at);
      break;
    }
    text += words.substr(at, open - at);
    const std::string_view name = words.substr(open + 1, close - open - 1);
    const std::string* value = Find(parameters, name);
    if (name == "what") text += what;
    else if (value) text += *value;
    else text += words.substr(open, close + 1 - open);
    at = close + 1;
  }
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (c == '\n') line += "\\n";
    else if (c == '\r') line += "\\r";
    else if (c == '\t') line += "\\t";
    else if (c == '\0') line += "\\0";
    else line += c;
  }
  return line;
}

std::string MessageText(BatchMessage id, std::span<const MessageParameter> parameters, Language language,
                        bool framed) {
  std::string text, inner;
  for (BatchMessage at = id;;) {
    if (at == BatchMessage::CellPlace) {
      const std::string* cell = Find(parameters, "cell");
      // Swapped before TextOf, so the text and the next `within` are both ColumnPlace's.
      if (!cell || cell->empty()) at = BatchMessage::ColumnPlace;
    }
    const BatchMessageText& message = TextOf(at);
    if (!framed && IsFrame(at) && at != id) break;
    // `inner` must be a separate string, as Put reads it while appending to `text`.
    inner.swap(text);
    text.clear();
    Put(message, parameters, language, inner, text);
    if (message.within == at) break;
    at = message.within;
  }
  return text;
}
