/*
 * Names the plans' file after its list and claims the first free name. ClaimPlanFile tries
 * PlanFileName's names from 1 up, leaving an empty file under the one it gets, and PlanFileName
 * uses FileNameOf to tell the file's own name from its folders.
 */
#include "batch_window/plan_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/open_file.h"
#include "texts/batch_window_texts.h"

#ifndef O_BINARY
// Where the flag does not exist, 0 leaves the open flags as they are.
#define O_BINARY 0
#endif

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\:";
#else
constexpr std::string_view kSeparators = "/";
#endif

// More than a person keeps beside one list: past this a folder is taken to refuse new files.
constexpr int kMostNumbers = 9999;

}  // namespace

std::string_view FileNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string PlanFileName(std::string_view list, int number, std::string_view extension) {
  const std::size_t nameStart = list.size() - FileNameOf(list).size();
  std::size_t end = list.rfind('.');
  // For "d.x/pay" the point is at 1 but the name starts at 4, so `end` becomes 7 and nothing is
  // cut off.
  if (end == std::string_view::npos || end <= nameStart) end = list.size();
  std::string name(list.substr(0, end));
  name += kPlanFileSuffix;
  if (number > 1) name += " (" + std::to_string(number) + ")";
  name += extension;
  return name;
}

bool ClaimPlanFile(std::string_view list, std::string_view extension, std::string& claimed, std::string& problem) {
  for (int number = 1; number <= kMostNumbers; ++number) {
    const std::string name = PlanFileName(list, number, extension);
    const int fd = OpenFile(name, O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0666);
    if (fd >= 0) {
      close(fd);
      claimed = name;
      return true;
    }
    // Only a taken name is worth another number; other errors, such as a folder that may not be
    // written to, end the search at once.
    if (errno != EEXIST) {
      problem = "cannot create '" + name + "': " + std::strerror(errno);
      return false;
    }
  }
  problem = "cannot create '" + PlanFileName(list, kMostNumbers, extension) + "': every number up to it is taken";
  return false;
}
