#pragma once
// What a batch run is asked to do, the same for every front.

#include <string>

#include "spreadsheet/text_decoder.h"

enum class PlansFormat { Csv, Workbook };

struct BatchOptions {
  std::string inputName;                 // the list as messages name it ("-" for standard input)
  bool keepGoing = false;                // bad rows written too, marked in the status column
  bool safeCsv = false;                  // CSV plans: cells a spreadsheet would run as formulas written as text
  PlansFormat format = PlansFormat::Csv;  // a workbook's plans are checked against a worksheet's limits as read
  Encoding encoding = Encoding::Detect;  // a text list's
  std::string sheet;                     // a workbook's sheet by its name; empty: the first that holds a list
};
