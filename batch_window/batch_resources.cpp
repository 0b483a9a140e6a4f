// TalveskBatch.exe's resource tables, which the build writes into its Windows
// resources: the program's icon and a version block of its own. It shows no
// dialog of its own and loads no string (its texts are in texts/).
#include "platform/resources.h"
#include "resources/main_icon.h"
#include "resources/resource.h"
#include "resources/version.h"
#include "texts/batch_window_texts.h"

namespace {

constexpr IconResource kIcons[] = {
    {IDR_MAINFRAME, kMainIcon},
};

constexpr ResourceScript kResources = {
    {},
    {},
    kIcons,
    {TALVESK_VERSION_COMMAS, TALVESK_VERSION_COMMAS, kBatchWindowTitle, "TalveskBatch", "TalveskBatch.exe",
     "Talvesk"},
};

}  // namespace

const ResourceScript& AfxProgramResources() { return kResources; }
