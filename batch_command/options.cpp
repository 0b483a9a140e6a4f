/*
 * Turns the command's arguments into Options and composes the help text. Parsing is one pass from
 * left to right that ends at the first problem, with small lambdas sharing the position in the
 * arguments and the problem to fill. An empty string in Options stands for a default, so an empty
 * value typed by the user is refused rather than stored as if nothing had been asked. The help
 * takes its column lists and sample messages from the tables and wording used elsewhere in the
 * program, so they change together.
 */
#include "batch_command/options.h"

#include <string_view>

#include "spreadsheet/ascii.h"
#include "batch/columns.h"
#include "batch/result_columns.h"
#include "texts/batch_help.h"
#include "texts/messages.h"

namespace {

// Leaves `encoding` as it was when the name is unknown.
bool EncodingNamed(std::string_view name, Encoding& encoding) {
  struct Name {
    std::string_view name;
    Encoding encoding;
  };
  constexpr Name kNames[] = {{"auto", Encoding::Detect}, {"utf-8", Encoding::Utf8}, {"utf8", Encoding::Utf8},
                             {"gb18030", Encoding::Gb18030}};
  for (const Name& n : kNames) {
    if (!SameIgnoringCase(name, n.name)) continue;
    encoding = n.encoding;
    return true;
  }
  return false;
}

// `text` with its one `name` made `value`.
std::string Replaced(std::string_view text, std::string_view name, std::string_view value) {
  // `name` must occur in `text`: the position is used without a test for npos.
  const std::size_t at = text.find(name);
  std::string replaced(text.substr(0, at));
  replaced += value;
  replaced += text.substr(at + name.size());
  return replaced;
}

// Labels start 28 bytes in: two spaces, then the key filled up to 26, so a key of 6 bytes gets 20
// spaces. A key of 26 or more still gets one. Bytes are counted, so only ASCII keys line up.
void Padded(std::string& text, std::string_view key, std::string_view label) {
  text += "  ";
  text += key;
  text.append(key.size() < 26 ? 26 - key.size() : 1, ' ');
  text += label;
  text += "\n";
}

}  // namespace

// On false, `options` keeps whatever was read before the refused argument.
bool ParseOptions(std::span<char* const> args, Options& options, BatchProblem& problem) {
  bool inputSeen = false, optionsEnded = false;
  // Gives false in every case, so that a caller can set the problem and return in one statement.
  const auto refuse = [&](BatchMessage kind, std::vector<MessageParameter> parameters = {}) {
    problem = {kind, 0, {}, {}, std::move(parameters)};
    return false;
  };
  // Each output option once: a second would silently win over the first.
  const auto once = [&](bool& seen, BatchMessage twice, const std::string& first, const std::string& second) {
    // Runs after the new value is stored, so callers copy the old one into `first` beforehand;
    // otherwise the message would name the second file twice.
    if (seen) return refuse(twice, {{"first", first}, {"second", second}});
    seen = true;
    return true;
  };
  bool outputSeen = false, xlsxSeen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A value after the option or after '='.
    const auto value = [&](std::string_view name, std::string& out) {
      // Moving `i` on keeps the loop from reading the value as an argument of its own. The next
      // argument is taken whatever it looks like: "-o --help" names a file "--help". In the other
      // form, "--sheet=Staff" is cut after 7 + 1 characters, leaving "Staff".
      if (arg == name) {
        if (i + 1 >= args.size()) return refuse(BatchMessage::NeedsValue, {{"option", std::string(arg)}});
        out = args[++i];
        return true;
      }
      out = std::string(arg.substr(name.size() + 1));
      return true;
    };
    const auto is = [&](std::string_view name) {
      // The "=" is part of the comparison, so "--sheets" is not taken for "--sheet".
      return arg == name || (name.starts_with("--") && arg.starts_with(std::string(name) + "="));
    };
    std::string encoding;
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      if (inputSeen) return refuse(BatchMessage::TwoInputs, {{"first", options.input}, {"second", std::string(arg)}});
      // Tells a typed "-" from no input at all, since both leave `input` empty.
      inputSeen = options.inputNamed = true;
      options.input = arg == "-" ? "" : std::string(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--keep-going") {
      options.keepGoing = true;
    } else if (arg == "--safe-csv") {
      options.safeCsv = true;
    } else if (arg == "-o" || is("--output")) {
      // An empty name is a slip (an unset variable, say), not a wish for
      // standard output: that is asked for by "-".
      const std::string first = options.output.empty() ? "-" : options.output;
      // Must be the spelling used: `value` compares it with the argument, and "--output" against
      // "-o" would cut past the end of the text.
      const char* name = arg == "-o" ? "-o" : "--output";
      if (!value(name, options.output) || !once(outputSeen, BatchMessage::TwoOutputs, first, options.output))
        return false;
      if (options.output.empty()) return refuse(BatchMessage::NeedsFileName, {{"option", name}});
      // Only after the test for an empty name, which would otherwise refuse "-" as well.
      if (options.output == "-") options.output.clear();
    } else if (is("--xlsx")) {
      const std::string first = options.xlsx;
      if (!value("--xlsx", options.xlsx) || !once(xlsxSeen, BatchMessage::TwoWorkbooks, first, options.xlsx))
        return false;
      // An empty `xlsx` means CSV to the rest of the program, so it cannot be let through here.
      if (options.xlsx.empty() || options.xlsx == "-") return refuse(BatchMessage::XlsxNeedsFileName);
    } else if (is("--sheet")) {
      if (!value("--sheet", options.sheet)) return false;
      if (options.sheet.empty()) return refuse(BatchMessage::NeedsValue, {{"option", "--sheet"}});
    } else if (is("--encoding")) {
      if (!value("--encoding", encoding)) return false;
      if (!EncodingNamed(encoding, options.encoding)) return refuse(BatchMessage::UnknownEncoding, {{"value", encoding}});
    } else {
      return refuse(BatchMessage::UnknownOption, {{"option", std::string(arg)}});
    }
  }
  // Tested after the loop, so that the order of the two options does not matter.
  if (!options.output.empty() && !options.xlsx.empty()) return refuse(BatchMessage::OutputAndXlsx);
  return true;
}

std::string HelpText(Language language) {
  const BatchHelpText& help = language == Language::Chinese ? kBatchHelpChinese : kBatchHelpEnglish;
  // The bad amount as a list in the reader's language would hold it.
  const bool chinese = language == Language::Chinese;
  const MessageParameter example[] = {{"file", chinese ? "工资表.csv" : "staff.csv"},
                                      {"line", "3"},
                                      {"column", chinese ? "工资总额" : "wages"},
                                      {"value", "5k"}};
  std::string text = help.beforeInputs;
  for (const InputColumn& column : kInputColumns) Padded(text, column.key, column.label);
  text += Replaced(help.beforeResults, "{example}", MessageText(BatchMessage::NotAnAmount, example, language));
  for (const ResultColumn& column : ResultColumns()) Padded(text, column.key, column.chinese);
  // The status column is not among ResultColumns(), so it is added by hand, last as in the sheet.
  Padded(text, kStatusKey, kStatusChinese);
  text += Replaced(help.afterResults, "{inputWrong}", kInputWrongMessage);
  return text;
}
