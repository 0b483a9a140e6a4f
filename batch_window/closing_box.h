#pragma once
// The box the windowed planner ends with: one for all the lists it was given.

#include <string>
#include <vector>

#include "batch_window/list_planner.h"

struct ListResult {
  std::string list;  // the list's path, in UTF-8
  ListOutcome outcome;
};

struct ClosingBox {
  // What was done: for one list its line ("方案已写入 工资表-方案.xlsx",
  // "没有写入任何文件。", …), for several how many were planned.
  std::string mainLine;
  // One list: its run's messages. Several: a line for each, its file name,
  // "：" and its line ("方案已写入 …", "没有写入任何文件。" and the first thing wrong).
  std::string content;
  // Several lists: each one's messages under its file name, an empty line
  // between them; empty for one.
  std::string details;
  bool warning = false;            // some list was not planned
  std::vector<std::string> plans;  // the files written, in the lists' order
};

// The box for `results` (one or more). The plans' file is named by its file
// name when it lies beside its list, else by its whole path (a place chosen
// in Save As).
ClosingBox ClosingBoxFor(const std::vector<ListResult>& results);
