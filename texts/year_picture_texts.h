#pragma once
// The words of the web page's picture of the year (the annual tax against the
// bonus, below the window). In the templates, %1, %2 and %3 stand for figures
// as FormatAmount writes them.

// Before a best plan of an income above 0: how to get a picture.
inline constexpr char kYearPictureEmpty[] = "按最佳方案的“计算”后，这里画出全年扣税随年终奖的变化。";
// %1: the income.
inline constexpr char kYearPictureTitle[] = "年薪 %1 时，全年扣税随年终奖的变化。";
inline constexpr char kYearPictureTaxAxis[] = "全年扣税";
inline constexpr char kYearPictureBestPlan[] = "最佳方案";
inline constexpr char kYearPictureCustomPlan[] = "自定义方案";
// A marked plan, after its name: %1 its bonus, %2 its annual tax as the window shows it.
inline constexpr char kYearPictureMark[] = "：年终奖 %1，全年扣税 %2。";
// The same for a plan in a dead zone, %3 the smaller bonus that leaves more after tax.
inline constexpr char kYearPictureMarkInZone[] = "：年终奖 %1，全年扣税 %2；年终奖减到 %3 时，税后收入更多。";
// A dead zone: %1 the bonus that leaves more after tax, %2 where the tax is as low again.
inline constexpr char kYearPictureZone[] = "年终奖多于 %1、少于 %2 时，税后收入比年终奖为 %1 时少。";
// A dead zone up to the whole income (%2), where the tax never comes down again.
inline constexpr char kYearPictureZoneToIncome[] = "年终奖多于 %1 时（直到 %2），税后收入都比年终奖为 %1 时少。";
// The custom plan's fields hold a split of another income, or a bonus outside this one.
inline constexpr char kYearPictureCustomElsewhere[] = "自定义方案的年薪或年终奖不在这一年的范围内，图中未标出。";
