#pragma once
// The windowed batch planner's own texts (TalveskBatch.exe): its name, its file
// choosers, its progress window, its closing box, and the lines it puts
// around a run's problems and summary, which it shows in the command's words
// (texts/batch_messages.h).

// Its name: the caption of its windows, and its Start-menu shortcut's.
inline constexpr char kBatchWindowTitle[] = "Talvesk 批量计算";
// The entry that Explorer's menu of a list (a .csv, .txt or .xlsx file) shows.
inline constexpr char kListMenuEntry[] = "用 Talvesk 计算";
// The plans' file is the list's name with this after it: 工资表.csv gives
// 工资表-方案.xlsx; where that exists, 工资表-方案 (2).xlsx, and so on.
inline constexpr char kPlanFileSuffix[] = "-方案";

// The file chooser, when the program is started with no list: the lists a
// spreadsheet saves, Excel's "Unicode 文本" (.txt, UTF-16 by tabs) among them.
inline constexpr char kChooseListTitle[] = "选择工资表";
inline constexpr char kListFilter[] =
    "工资表 (*.csv;*.xlsx;*.txt)|*.csv;*.xlsx;*.txt|Unicode 文本 (*.txt)|*.txt|所有文件 (*.*)|*.*||";
// The Save As chooser, when the list's folder takes no new file.
inline constexpr char kSaveElsewhereTitle[] = "工资表所在的文件夹不能写入，请选择方案的保存位置";
inline constexpr char kPlansFilter[] = "Excel 工作簿 (*.xlsx)|*.xlsx||";
inline constexpr char kPlansDefaultExtension[] = "xlsx";

// The progress window, for a run that takes more than a moment.
inline constexpr char kPlanningBefore[] = "正在计算 ";  // then the list's file name
inline constexpr char kListOfBefore[] = "（第 ";        // then its number, kListOfMiddle, how many there are
inline constexpr char kListOfMiddle[] = " 个，共 ";
inline constexpr char kListOfAfter[] = " 个）";
inline constexpr char kCancel[] = "取消";
inline constexpr char kCancelling[] = "正在取消……";

// What was done with a list: the first line of the box for one list, the
// line after its name for several.
inline constexpr char kPlansWritten[] = "方案已写入 ";  // then the plans' file name
inline constexpr char kNothingWritten[] = "没有写入任何文件。";
// After the list's file name, when another program holds it open.
inline constexpr char kListLocked[] =
    " 正被另一个程序占用（例如在 Excel 中打开着），无法读取。请在那个程序中关闭它，再计算一次。";
inline constexpr char kCancelled[] = "已取消，没有写入任何文件。";
// Around the folder, when it takes no new file and no other place was chosen.
inline constexpr char kFolderRefusedBefore[] = "没有写入任何文件：文件夹 ";
inline constexpr char kFolderRefusedAfter[] = " 不能写入，也没有选择别的保存位置。";
// Between a list's file name and its line, when the box tells of several.
inline constexpr char kListLineSeparator[] = "：";
// The first line of the box for several lists: how many, and how many were
// planned (a number before each part).
inline constexpr char kListsAllPlanned[] = " 个工资表的方案都已写入。";
inline constexpr char kListsNonePlanned[] = " 个工资表都没有写入方案。";
inline constexpr char kListsSomePlannedBefore[] = " 个工资表中，";  // then how many were planned
inline constexpr char kListsSomePlannedAfter[] = " 个的方案已写入，其余没有写入。";
// In place of the messages beyond the first ones shown: how many are left out.
inline constexpr char kMoreMessagesBefore[] = "……另有 ";
inline constexpr char kMoreMessagesAfter[] = " 条消息未列出";

// The box's buttons, and the control that shows each list's messages.
inline constexpr char kOpenPlans[] = "打开方案";
inline constexpr char kOpenFolder[] = "打开文件夹";
inline constexpr char kCloseBox[] = "关闭";
inline constexpr char kShowMessages[] = "显示消息";
inline constexpr char kHideMessages[] = "隐藏消息";
