#pragma once
// The captions and labels of the two windows, apart from the pay items' own
// (texts/pay_item_labels.h). The batch planner names its result columns after
// the group, row and column labels of the field that shows each figure, so these
// are part of its output format too.

// The calculator window.
inline constexpr char kWindowTitle[] = "Talvesk";
inline constexpr char kBrandLabel[] = "BrandolenTalvesk";
inline constexpr char kEntryGroup[] = "输入详细薪酬";
inline constexpr char kHint[] = "各栏目具体金额可参照工资查询系统中个人所得税查询";
inline constexpr char kBestPlanGroup[] = "生成最佳分配方案";
inline constexpr char kCustomPlanGroup[] = "自定义分配方案";
inline constexpr char kCalculateButton[] = "计算";
inline constexpr char kCalculationNotesButton[] = "计算说明";
// The plans' grids: column headings, then row labels.
inline constexpr char kIncomeHeading[] = "税前收入";
inline constexpr char kTaxHeading[] = "扣税金额";
inline constexpr char kRateHeading[] = "税率";
inline constexpr char kDeductionHeading[] = "抵扣数";
inline constexpr char kAnnualRow[] = "年薪";
inline constexpr char kBonusRow[] = "年终奖";
inline constexpr char kMonthlyRow[] = "月薪";
inline constexpr char kExtraTaxLabel[] = "此方案扣税比最佳方案多";

// The About box, and its entry in the calculator window's system menu.
inline constexpr char kAboutCaption[] = "关于 Talvesk";
inline constexpr char kVersionLabel[] = "Talvesk 1.0 版";
inline constexpr char kOkButton[] = "确定";
