#pragma once
// The words of the web page's picture of the year (the annual tax against the
// bonus, below the window). In the templates, %1, %2 and %3 stand for figures
// as FormatAmount writes them. The curve is the tax; its shaded ranges and
// the readout say both what a bonus costs in tax and what it leaves after tax,
// in the same words, so that the legend and the sentences agree.

// Before a best plan: how to get a picture.
inline constexpr char kYearPictureEmpty[] = "按最佳方案的“计算”后，这里画出全年扣税随年终奖的变化。";
// Why there is no picture. %1: the income as the program reads it, 0 or less.
inline constexpr char kYearPictureNotPositive[] = "年薪 %1 不大于 0，没有可作年终奖的收入，所以不画图。";
// %1: the income field's text, which is no finite number.
inline constexpr char kYearPictureNotFinite[] = "年薪 %1 不是有限的数，算不出各年终奖的扣税，所以不画图。";
// %1: the income.
inline constexpr char kYearPictureTitle[] = "年薪 %1 时，全年扣税随年终奖的变化。";
// How to read a bonus's tax; %1: the keyboard's step in yuan.
inline constexpr char kYearPictureHelp[] =
    "指向或点按图中某处，下方读出该年终奖的全年扣税和税后收入。在图上按方向键每次移动 %1 元"
    "（遇到税率变化处先停下），PageUp、PageDown 跳到下一处、上一处税率变化，Home、End 到两端。";
inline constexpr char kYearPictureTaxAxis[] = "全年扣税";
// An axis's name with the unit of its figures; %1: the name.
inline constexpr char kYearPictureAxisUnit[] = "%1（元）";
// The units the axes' figures are counted in from ten thousand up.
inline constexpr char kTenThousand[] = "万";
inline constexpr char kHundredMillion[] = "亿";
inline constexpr char kMillionMillion[] = "万亿";
inline constexpr char kYearPictureBestPlan[] = "最佳方案";
inline constexpr char kYearPictureCustomPlan[] = "自定义方案";
// A marked plan, after its name: %1 its bonus, %2 its annual tax as the window shows it.
inline constexpr char kYearPictureMark[] = "：年终奖 %1，全年扣税 %2。";
// The same for a plan in a dead zone, %3 the smaller bonus that costs less tax and leaves more.
inline constexpr char kYearPictureMarkInZone[] =
    "：年终奖 %1，全年扣税 %2；年终奖减到 %3 时，全年扣税更少，税后收入更多。";
// A dead zone: %1 the bonus that costs less tax, %2 where the tax is as low again.
inline constexpr char kYearPictureZone[] =
    "年终奖多于 %1、少于 %2 时，全年扣税比年终奖为 %1 时多，税后收入比那时少。";
// A dead zone up to the whole income (%2), where the tax never comes down again.
inline constexpr char kYearPictureZoneToIncome[] =
    "年终奖多于 %1 时（直到 %2），全年扣税都比年终奖为 %1 时多，税后收入都比那时少。";
// The legend: the shading and the level lines (the curve is kYearPictureTaxAxis, the marks the plans' names).
inline constexpr char kYearPictureLegendZone[] = "全年扣税比区域左端多、税后收入比那时少的年终奖";
inline constexpr char kYearPictureLegendLevel[] = "税率变化处";
// The readout at one bonus: %1 the bonus, %2 its annual tax as the window would show it, %3 the income after it.
inline constexpr char kYearPictureReadout[] = "年终奖 %1 时：全年扣税 %2，税后收入 %3。";
// The custom plan's fields hold a split of another income, or a bonus outside this one.
inline constexpr char kYearPictureCustomElsewhere[] = "自定义方案的年薪或年终奖不在这一年的范围内，图中未标出。";
