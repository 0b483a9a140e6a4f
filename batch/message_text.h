#pragma once
// The batch planner's messages put into words: a message of the catalogue
// (texts/batch_messages.h) with its parameters, and a problem of a run with
// its place, in English or Chinese.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/batch_messages.h"

enum class Language { English, Chinese };

// A parameter of a message: its name as the catalogue writes it in braces
// (without them), and its text.
struct MessageParameter {
  std::string_view name;
  std::string value;
  bool operator==(const MessageParameter&) const = default;
};

// `text` as a message quotes it: line breaks, tabs and NUL bytes written as
// \n, \r, \t, \0, so that every message stays on one line and whole.
std::string OneLine(std::string_view text);

// The text of `id` in `language`, each {name} replaced by that parameter's
// value as it stands (a value is never read for braces of its own), and put
// into the messages it goes within, one after the other: each takes the text so far as its {what}. A
// message within CellPlace goes within ColumnPlace instead where the
// parameter "cell" is empty or missing. Without `framed`, the outermost frame
// (AtLine, OfFile, OfProgram) is left out, as where the message stands alone.
// A {name} with no parameter stays as it is. Cannot fail.
std::string MessageText(BatchMessage id, std::span<const MessageParameter> parameters, Language language,
                        bool framed = true);
