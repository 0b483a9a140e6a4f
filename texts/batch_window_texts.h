#pragma once
// The windowed batch planner's own texts (TalveskBatch.exe): its name, its file
// chooser, and the lines it puts around a run's problems and summary, which it
// shows in the command's words (texts/batch_messages.h).

// Its name: the caption of its message boxes, and its Start-menu shortcut's.
inline constexpr char kBatchWindowTitle[] = "Talvesk 批量计算";
// The plans' file is the list's name with this after it: 工资表.csv gives
// 工资表-方案.xlsx; where that exists, 工资表-方案 (2).xlsx, and so on.
inline constexpr char kPlanFileSuffix[] = "-方案";

// The file chooser, when the program is started with no list.
inline constexpr char kChooseListTitle[] = "选择工资表";
inline constexpr char kListFilter[] = "工资表 (*.csv;*.xlsx)|*.csv;*.xlsx|所有文件 (*.*)|*.*||";

// The first line of the message: what was done.
inline constexpr char kPlansWritten[] = "方案已写入 ";  // then the plans' file name
inline constexpr char kNothingWritten[] = "没有写入任何文件。";
// After the list's file name, when another program holds it open.
inline constexpr char kListLocked[] =
    " 正被另一个程序占用（例如在 Excel 中打开着），无法读取。请在那个程序中关闭它，再计算一次。";
// In place of the messages beyond the first ones shown: how many are left out.
inline constexpr char kMoreMessagesBefore[] = "……另有 ";
inline constexpr char kMoreMessagesAfter[] = " 条消息未列出";
