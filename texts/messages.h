#pragma once
// The texts of the calculator window's message boxes. The batch planner writes
// the same two messages into a row's status, so that a list says what the
// window would have said.

// The best plan's answer to an annual income of 0 or less.
inline constexpr char kInputWrongMessage[] = "输入有误，请检查输入情况！";
// The custom plan's answer to a salary or bonus that does not fit the income.
inline constexpr char kSplitWrongMessage[] = "输入月薪或者奖金错误！";

// How the annual income is formed. Three lines, each ending in a blank, after a
// leading CR; LF CR between lines, as the message box has always shown them.
inline constexpr char kCalculationNotes[] =
    "\r"
    "年薪=(工资+Corvish津贴+机关酬金+部门酬金<预计> -公积金-社保金-保险金-通讯补贴-政府津贴)*12 "
    "+新教工补贴<金额>*预计总月份 "
    "\n\r"
    "说明：1、Talvesk适用于个税起征点2000 "
    "\n\r"
    "      2、由于个人收入情况可能发生变化，因此通过Talvesk筛选出来的方案仅供参考，"
    "请根据个人实际情况选择。 ";
