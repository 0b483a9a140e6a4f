/*
 * Builds the closing box in two steps. ClosingBoxFor first gathers the written files and the
 * warning from every result, then words the box, in one way for a single list and in another for
 * several. The helpers above it only make text and keep no state.
 */
#include "batch_window/closing_box.h"

#include "batch_window/plan_file.h"
#include "texts/batch_window_texts.h"

namespace {

std::string ShownPlans(const ListResult& result) {
  const std::string& plans = result.outcome.planFile;
  // The folders are compared as text: "d/a.csv" with plans in "./d" counts as another folder, and
  // the whole path is shown.
  return FolderOf(plans) == FolderOf(result.list) ? std::string(FileNameOf(plans)) : plans;
}

// What was done with the list; `why` adds the first thing wrong where the
// list's messages are not shown beside it.
std::string ListLine(const ListResult& result, bool why) {
  const ListOutcome& outcome = result.outcome;
  switch (outcome.end) {
    case ListEnd::Planned:
      return kPlansWritten + ShownPlans(result);
    case ListEnd::NotPlanned:
      return why && !outcome.reason.empty() ? kNothingWritten + outcome.reason : kNothingWritten;
    case ListEnd::Locked:
      return std::string(FileNameOf(result.list)) + kListLocked;
    case ListEnd::FolderRefused:
      return kFolderRefusedBefore + outcome.reason + kFolderRefusedAfter;
    case ListEnd::Cancelled:
      return kCancelled;
  }
  // Reached only by a value outside ListEnd, as each enumerator returns above.
  return {};
}

std::string CountLine(std::size_t lists, std::size_t planned) {
  const std::string count = std::to_string(lists);
  // Of 3 lists, 3 planned takes this line, 0 the next, and 2 the last, which names both numbers.
  if (planned == lists) return count + kListsAllPlanned;
  if (planned == 0) return count + kListsNonePlanned;
  return count + kListsSomePlannedBefore + std::to_string(planned) + kListsSomePlannedAfter;
}

void AddParagraph(std::string& text, const std::string& paragraph, const char* between) {
  if (!text.empty()) text += between;
  text += paragraph;
}

}  // namespace

ClosingBox ClosingBoxFor(const std::vector<ListResult>& results) {
  ClosingBox box;
  for (const ListResult& result : results) {
    if (result.outcome.end == ListEnd::Planned) box.plans.push_back(result.outcome.planFile);
    else box.warning = true;
  }
  // Must come after the loop, since a single list's box needs its plans and warning too.
  if (results.size() == 1) {
    // No reason is added here, because the list's messages stand right below as the content.
    box.mainLine = ListLine(results.front(), false);
    box.content = results.front().outcome.messages;
    return box;
  }
  // Each planned list added one path, so the size of plans is the number planned.
  box.mainLine = CountLine(results.size(), box.plans.size());
  for (const ListResult& result : results) {
    const std::string name(FileNameOf(result.list));
    // The line of a list another program holds starts with its name already.
    const std::string line = ListLine(result, true);
    AddParagraph(box.content, result.outcome.end == ListEnd::Locked ? line : name + kListLineSeparator + line, "\n");
    // A list without messages, such as a cancelled one, gets no bare heading.
    if (!result.outcome.messages.empty()) AddParagraph(box.details, name + "\n" + result.outcome.messages, "\n\n");
  }
  return box;
}
