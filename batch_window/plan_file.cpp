/*
 * Cuts and joins paths purely as text, without looking at the disk; FolderOf and PlanFileName both
 * find where the folder ends from the length of FileNameOf's result.
 */
#include "batch_window/plan_file.h"

#include "system/path_separators.h"
#include "texts/batch_window_texts.h"

std::string_view FileNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of(PathSeparators());
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string FolderOf(std::string_view path) {
  std::string_view folder = path.substr(0, path.size() - FileNameOf(path).size());
  if (folder.empty()) return ".";
  if (folder.back() == ':') return std::string(folder);  // "C:工资表.csv": the drive's current folder
  const std::string_view bare = folder.substr(0, folder.size() - 1);
  // "d/" loses its separator, but "/" would become empty and "C:\" the drive's current folder, so
  // those keep it.
  return std::string(bare.empty() || bare.back() == ':' ? folder : bare);
}

std::string PlanFileName(std::string_view list, int number, std::string_view extension) {
  const std::size_t nameStart = list.size() - FileNameOf(list).size();
  std::size_t end = list.rfind('.');
  // In "d/.csv" the point is at 2, where the name starts, so the whole name is kept.
  if (end == std::string_view::npos || end <= nameStart) end = list.size();
  std::string name(list.substr(0, end));
  name += kPlanFileSuffix;
  if (number > 1) name += " (" + std::to_string(number) + ")";
  name += extension;
  return name;
}
