// BatchRun::ReadWorkbook: the workbook inflated by the build's inflater, its
// rows planned on a thread of their own while the sheet is read (native
// builds; the page reads part by part with the browser's inflater).
#include "batch/batch_run.h"
#include "batch/run_state.h"
#include "spreadsheet/row_relay.h"

void BatchRun::ReadWorkbook() {
  RunState& p = *state_;
  if (p.refused || !p.file) return;
  WorkbookProblem problem;
  bool read = false;
  std::string sheet;
  {
    RowRelay relay(p.planner);
    WorkbookReader workbook(relay, p.options.sheet, &p.listSheet);
    read = workbook.Read(*p.file, problem);
    relay.Finish();
    sheet = workbook.sheetName();
  }
  if (read) p.ReadAsWorkbook(std::move(sheet));
  else p.RefuseWorkbook(problem);
}
