#include "web/year_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "amount_text/amount_text.h"
#include "texts/window_texts.h"
#include "texts/year_picture_texts.h"
#include "web/json_writer.h"

namespace {

// `pattern` with each %1 replaced by the first of `figures`, %2 by the
// second, and so on.
std::string Fill(std::string_view pattern, std::initializer_list<std::string> figures) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      const int figure = pattern[i + 1] - '1';
      if (figure >= 0 && figure < static_cast<int>(figures.size())) {
        text += figures.begin()[figure];
        ++i;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

// A plan's sentence; for a bonus in a dead zone, with the smaller bonus that
// leaves more after tax.
std::string MarkText(const char* plan, double bonus, double shownTax, const DeadZone* zone) {
  if (!zone) return plan + Fill(kYearPictureMark, {FormatAmount(bonus), FormatAmount(shownTax)});
  return plan + Fill(kYearPictureMarkInZone, {FormatAmount(bonus), FormatAmount(shownTax), FormatAmount(zone->from)});
}

std::string ZoneText(const DeadZone& zone, double income) {
  if (zone.to == income) return Fill(kYearPictureZoneToIncome, {FormatAmount(zone.from), FormatAmount(income)});
  return Fill(kYearPictureZone, {FormatAmount(zone.from), FormatAmount(zone.to)});
}

bool IsBlankByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A field with nothing but blanks in it holds no figure at all (ParseAmount
// would read it as 0): the custom plan has not been calculated.
bool IsBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlankByte); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
  return text;
}

// What the income field holds, for the picture.
enum class IncomeKind { Blank, NotFinite, NotPositive, Finite };
struct ShownIncome {
  IncomeKind kind;
  double value;
};

// The field's text read as the commands read it, except that the texts the
// window writes for an infinity or a NaN ("1.#J", "-1.#R", ...) are what they
// stand for, not the 1 that ParseAmount reads at their start.
ShownIncome ReadShownIncome(std::string_view text) {
  if (IsBlank(text)) return {IncomeKind::Blank, 0};
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // A negative NaN other than the default one of an invalid operation: the
  // signalling NaN, which FormatAmount writes as the quiet NaN it turns into.
  const double negativeOtherNaN = -std::numeric_limits<double>::signaling_NaN();
  const std::string_view shown = Trimmed(text);
  for (const double special : {kInfinity, -kInfinity, kNaN, negativeOtherNaN}) {
    if (shown == FormatAmount(special)) return {IncomeKind::NotFinite, special};
  }
  const double value = ParseAmount(text);
  if (!std::isfinite(value)) return {IncomeKind::NotFinite, value};
  if (!(value > 0)) return {IncomeKind::NotPositive, value};
  return {IncomeKind::Finite, value};
}

// `text` with the zeros that end its decimals dropped, and the point with them.
std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Figures from here up, or below a cent, are written with a power of ten.
constexpr double kLargestInUnits = 1e16;
constexpr double kCent = 0.01;

// An axis's figure (0 or above), short, as figures are read on a chart: to
// two decimals at most, from ten thousand up counted in 万, 亿 or 万亿, and
// from 10^16 up, below a cent, or whenever `powersOfTen`, as a figure to two
// decimals times a power of ten ("1.8e+308"), so that no label is ever longer
// than about eight characters.
std::string ShortFigure(double x, bool powersOfTen = false) {
  if (x == 0) return "0";
  struct Unit {
    double size;
    const char* name;
  };
  static constexpr Unit kUnits[] = {{1e12, kMillionMillion}, {1e8, kHundredMillion}, {1e4, kTenThousand}, {0, ""}};
  if (!powersOfTen && x >= kCent && x < kLargestInUnits) {
    for (const Unit& unit : kUnits) {
      if (x >= unit.size) return WithoutTrailingZeros(FormatAmount(unit.size ? x / unit.size : x)) + unit.name;
    }
  }
  int power = static_cast<int>(std::floor(std::log10(x)));
  double mantissa = x / std::pow(10.0, power);
  if (FormatAmount(mantissa) == "10.00") {  // 9.995 and above write as the next power
    mantissa = 1;
    ++power;
  }
  return WithoutTrailingZeros(FormatAmount(mantissa)) + (power < 0 ? "e-" : "e+") + std::to_string(std::abs(power));
}

// A round step for an axis from 0 to `range`: 1, 2 or 5 times a power of ten,
// giving about six parts. 0 when the range is too small for one (subnormal).
double RoundStep(double range) {
  const double rough = range / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  if (!(power > 0) || !std::isfinite(power)) return 0;
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (rough <= factor * power) return factor * power;
  }
  return 10 * power;
}

// The round figures from 0 up to `end` (and a little beyond, for a sum's noise).
std::vector<double> RoundFigures(double end, double step) {
  std::vector<double> figures{0};
  if (!(step > 0)) return figures;
  for (int i = 1;; ++i) {
    const double figure = i * step;
    if (figure > end * (1 + 1e-9)) break;
    figures.push_back(figure);
  }
  return figures;
}

// The last bonus of each level but the last, in order: where the tax steps or
// the line bends.
std::vector<double> LevelChanges(const TaxCurve& curve) {
  std::vector<double> changes;
  for (std::size_t i = 0; i + 1 < curve.pieces.size(); ++i) changes.push_back(curve.pieces[i].bonusTo);
  return changes;
}

// A bonus as the readout names it: to the cent, as the window writes it and a
// user would type it (below an income of a yuan, as it is).
double ReadoutBonus(double bonus, double income) {
  if (income < 1) return bonus;
  return std::clamp(std::round(bonus * 100) / 100, 0.0, income);
}

// Where the readout stops at a level change: each change to the cent. There
// the readout says what a split typed into the window gives, which lies on one
// side of the change or the other as the window's own arithmetic has it.
std::vector<double> ReadoutStops(const YearPlot& plot) {
  std::vector<double> stops;
  for (const double change : LevelChanges(plot.curve)) stops.push_back(ReadoutBonus(change, plot.income));
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  return stops;
}

// A position along an axis of length `end`, in whole plot units.
long long PlotUnits(double value, double end) {
  return std::llround(std::clamp(value / end, 0.0, 1.0) * static_cast<double>(kPlotUnits));
}

double HighestTax(const TaxCurve& curve) {
  double highest = 0;
  for (const TaxCurvePiece& piece : curve.pieces) highest = std::max({highest, piece.taxFrom, piece.taxTo});
  return highest;
}

// The bonus of a plan's field when it is a split of `income`: nothing when
// the field is blank or the bonus lies outside 0 to the income.
std::optional<double> BonusOnTheCurve(std::string_view bonusText, double income) {
  if (IsBlank(bonusText)) return std::nullopt;
  const double bonus = ParseAmount(bonusText);
  if (!(bonus >= 0 && bonus <= income)) return std::nullopt;
  return bonus;
}

std::optional<double> CustomBonus(const YearPlot& plot, const YearPictureFields& fields) {
  if (ParseAmount(fields.customAnnual) != plot.income) return std::nullopt;
  return BonusOnTheCurve(fields.customBonus, plot.income);
}

void WriteMark(JsonWriter& json, const char* key, const char* plan, const YearPlot& plot, double bonus) {
  const TaxBreakdown t = TaxForBonus(plot.income, bonus);
  json.Open('{');
  json.Key("plan").Text(key);
  json.Key("name").Text(plan);
  json.Key("x").Integer(PlotUnits(bonus, plot.income));
  json.Key("y").Integer(PlotUnits(UnroundedAnnualTax(t), plot.taxEnd));
  json.Key("text").Text(MarkText(plan, bonus, t.annualTax, DeadZoneHolding(plot.curve, bonus)));
  json.Close('}');
}

// The ticks at `figures` along an axis of length `end`. Round figures are all
// written alike: with a power of ten when one of them needs it.
void WriteTicks(JsonWriter& json, const char* key, const std::vector<double>& figures, double end, bool round) {
  const bool powersOfTen = round && figures.size() > 1 && (figures.back() >= kLargestInUnits || figures[1] < kCent);
  json.Key(key).Open('[');
  for (const double figure : figures) {
    json.Open('{').Key("at").Integer(PlotUnits(figure, end));
    json.Key("text").Text(ShortFigure(figure, powersOfTen)).Close('}');
  }
  json.Close(']');
}

void WriteLegend(JsonWriter& json, const YearPlot& plot, bool best, bool custom) {
  const std::pair<const char*, const char*> entries[] = {
      {"curve", kYearPictureTaxAxis},
      {"zone", plot.curve.deadZones.empty() ? nullptr : kYearPictureLegendZone},
      {"level", plot.curve.pieces.size() > 1 ? kYearPictureLegendLevel : nullptr},
      {"best", best ? kYearPictureBestPlan : nullptr},
      {"custom", custom ? kYearPictureCustomPlan : nullptr},
  };
  json.Key("legend").Open('[');
  for (const auto& [kind, text] : entries) {
    if (text) json.Open('{').Key("kind").Text(kind).Key("text").Text(text).Close('}');
  }
  json.Close(']');
}

void WriteDrawing(JsonWriter& json, const YearPlot& plot, const YearPictureFields& fields) {
  const double income = plot.income;
  json.Key("income").Number(income);
  json.Key("title").Text(Fill(kYearPictureTitle, {FormatAmount(income)}));
  json.Key("help").Text(Fill(kYearPictureHelp, {ShortFigure(kReadoutStep)}));

  json.Key("curve").Open('[');
  for (const TaxCurvePiece& piece : plot.curve.pieces) {
    json.Open('[').Integer(PlotUnits(piece.bonusFrom, income)).Integer(PlotUnits(piece.taxFrom, plot.taxEnd)).Close(']');
    json.Open('[').Integer(PlotUnits(piece.bonusTo, income)).Integer(PlotUnits(piece.taxTo, plot.taxEnd)).Close(']');
  }
  json.Close(']');

  json.Key("zones").Open('[');
  for (const DeadZone& zone : plot.curve.deadZones) {
    json.Open('{');
    json.Key("from").Integer(PlotUnits(zone.from, income));
    json.Key("to").Integer(PlotUnits(zone.to, income));
    json.Key("text").Text(ZoneText(zone, income));
    json.Close('}');
  }
  json.Close(']');

  const std::optional<double> bestBonus = BonusOnTheCurve(fields.bestBonus, income);
  const std::optional<double> customBonus = CustomBonus(plot, fields);
  json.Key("marks").Open('[');
  if (bestBonus) WriteMark(json, "best", kYearPictureBestPlan, plot, *bestBonus);
  if (customBonus) WriteMark(json, "custom", kYearPictureCustomPlan, plot, *customBonus);
  json.Close(']');
  if (!customBonus && !IsBlank(fields.customBonus)) json.Key("note").Text(kYearPictureCustomElsewhere);

  json.Key("axes").Open('{');
  json.Key("bonus").Text(Fill(kYearPictureAxisUnit, {kBonusRow}));  // the window's name for the bonus
  json.Key("tax").Text(Fill(kYearPictureAxisUnit, {kYearPictureTaxAxis}));
  WriteTicks(json, "bonusTicks", RoundFigures(income, RoundStep(income)), income, true);
  WriteTicks(json, "taxTicks", RoundFigures(plot.taxEnd, plot.taxStep), plot.taxEnd, true);
  WriteTicks(json, "levels", LevelChanges(plot.curve), income, false);
  json.Close('}');

  WriteLegend(json, plot, bestBonus.has_value(), customBonus.has_value());
  json.Key("readout").Raw(YearReadoutJson(plot, StartingBonus(plot, fields)));
}

// The plot of an income that is a finite number above 0. The tax axis ends
// at the round figure at or above the highest tax (at 1 yuan when no bonus is
// taxed at all), and its ticks are that figure's steps.
YearPlot PlotOfIncome(double income) {
  YearPlot plot;
  plot.income = income;
  plot.curve = ComputeTaxCurve(income);
  const double highest = HighestTax(plot.curve);
  const double range = highest > 0 ? highest : 1;
  plot.taxStep = RoundStep(range);
  plot.taxEnd = plot.taxStep > 0 ? std::ceil(range / plot.taxStep * (1 - 1e-12)) * plot.taxStep : range;
  return plot;
}

}  // namespace

YearPlot PlotOfYear(std::string_view bestAnnual) {
  const ShownIncome income = ReadShownIncome(bestAnnual);
  return income.kind == IncomeKind::Finite ? PlotOfIncome(income.value) : YearPlot{};
}

double StartingBonus(const YearPlot& plot, const YearPictureFields& fields) {
  if (plot.curve.pieces.empty()) return 0;
  return BonusOnTheCurve(fields.bestBonus, plot.income).value_or(0);
}

std::string YearPictureJson(const YearPictureFields& fields) {
  JsonWriter json;
  json.Open('{');
  const ShownIncome income = ReadShownIncome(fields.bestAnnual);
  if (income.kind == IncomeKind::Finite) {
    json.Key("drawn").Raw("true");
    WriteDrawing(json, PlotOfIncome(income.value), fields);
  } else {
    json.Key("drawn").Raw("false");
    if (income.kind == IncomeKind::Blank) json.Key("title").Text(kYearPictureEmpty);
    if (income.kind == IncomeKind::NotFinite) json.Key("title").Text(Fill(kYearPictureNotFinite, {std::string(Trimmed(fields.bestAnnual))}));
    if (income.kind == IncomeKind::NotPositive) json.Key("title").Text(Fill(kYearPictureNotPositive, {FormatAmount(income.value)}));
    json.Key("zones").Open('[').Close(']');
    json.Key("marks").Open('[').Close(']');
  }
  json.Close('}');
  return json.text();
}

double MovedBonus(const YearPlot& plot, double bonus, int move, double at, double tolerance) {
  const double income = plot.income;
  const std::vector<double> stops = ReadoutStops(plot);
  // The first stop above `from` (else the income), and the last below it (else 0).
  const auto above = [&](double from) {
    const auto next = std::upper_bound(stops.begin(), stops.end(), from);
    return next == stops.end() ? income : *next;
  };
  const auto below = [&](double from) {
    const auto next = std::lower_bound(stops.begin(), stops.end(), from);
    return next == stops.begin() ? 0.0 : *(next - 1);
  };
  switch (move) {
    case 0: {
      const double pointed = std::clamp(at, 0.0, static_cast<double>(kPlotUnits)) / kPlotUnits * income;
      const double reach = tolerance / kPlotUnits * income;
      std::optional<double> nearest;
      for (const double stop : stops) {
        const double off = std::fabs(stop - pointed);
        if (off <= reach && (!nearest || off < std::fabs(*nearest - pointed))) nearest = stop;
      }
      if (nearest) return *nearest;
      if (income >= 1000) return std::clamp(std::round(pointed), 0.0, income);
      return ReadoutBonus(pointed, income);
    }
    case 1:
      return std::min(above(bonus), ReadoutBonus(bonus + kReadoutStep, income));
    case -1:
      return std::max(below(bonus), ReadoutBonus(bonus - kReadoutStep, income));
    case 2:
      return above(bonus);
    case -2:
      return below(bonus);
    case 3:
      return income;
    case -3:
      return 0;
    default:
      return bonus;
  }
}

std::string YearReadoutJson(const YearPlot& plot, double bonus) {
  if (plot.curve.pieces.empty()) return "null";
  const TaxBreakdown t = TaxForBonus(plot.income, bonus);
  JsonWriter json;
  json.Open('{');
  json.Key("x").Integer(PlotUnits(bonus, plot.income));
  json.Key("y").Integer(PlotUnits(UnroundedAnnualTax(t), plot.taxEnd));
  json.Key("bonus").Number(bonus);
  json.Key("text").Text(Fill(kYearPictureReadout,
                             {FormatAmount(bonus), FormatAmount(t.annualTax), FormatAmount(plot.income - t.annualTax)}));
  json.Close('}');
  return json.text();
}
