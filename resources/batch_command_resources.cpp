// talvesk-batch.exe's resource tables, which the build writes into its Windows
// resources: a version block of its own, for Explorer's Properties > Details. A
// console program: no dialog, no string of its own, no icon.
#include "platform/resources.h"
#include "resources/version.h"

namespace {

constexpr ResourceScript kResources = {
    {},
    {},
    {},
    {TALVESK_VERSION_COMMAS, TALVESK_VERSION_COMMAS, "Talvesk 批量计算命令", "talvesk-batch", "talvesk-batch.exe",
     "Talvesk"},
};

}  // namespace

const ResourceScript& AfxProgramResources() { return kResources; }
