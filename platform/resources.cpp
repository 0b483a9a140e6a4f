/*
 * Finds dialog templates, strings and icons by number, each with the same linear search through a
 * table of rows.
 */
#include "platform/resources.h"

#include "platform/platform_strings.h"

namespace {

// The platform's own messages, in the program's language.
constexpr StringResource kPlatformStrings[] = {
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "启动帮助失败。"},
};

// The first row with the id wins. The pointer is into the storage behind the table, so it outlasts
// a temporary span such as the one PlatformStrings() returns.
template <class Table>
auto FindById(const Table& table, UINT id) -> decltype(&*std::begin(table)) {
  for (const auto& row : table)
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace

std::span<const StringResource> PlatformStrings() { return kPlatformStrings; }

const DialogTemplate* FindDialogTemplate(UINT id) {
  return FindById(AfxProgramResources().dialogs, id);
}

const char* FindStringResource(UINT id) {
  if (const StringResource* row = FindById(AfxProgramResources().strings, id)) return row->text;
  if (const StringResource* row = FindById(PlatformStrings(), id)) return row->text;
  return nullptr;
}

const IconResource* FindIconResource(UINT id) {
  return FindById(AfxProgramResources().icons, id);
}
