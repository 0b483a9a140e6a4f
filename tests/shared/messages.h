// The program's messages as every test suite expects them (the windows' and the
// batch planner's): pinned here once, apart from the program's own texts.
#pragma once

namespace window_cases {

inline constexpr char kInputWrong[] = "输入有误，请检查输入情况！";
inline constexpr char kSplitWrong[] = "输入月薪或者奖金错误！";
inline constexpr char kHelpFailed[] = "启动帮助失败。";
inline constexpr char kAboutEntry[] = "关于 Talvesk";

}  // namespace window_cases
