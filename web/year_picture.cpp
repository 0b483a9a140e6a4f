#include "web/year_picture.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>

#include "amount_text/amount_text.h"
#include "core/tax_curve.h"
#include "texts/window_texts.h"
#include "texts/year_picture_texts.h"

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

// A field with nothing but blanks in it holds no figure at all (ParseAmount
// would read it as 0): the custom plan has not been calculated.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// A minimal JSON writer: members and elements are separated as they come.
class Json {
 public:
  const std::string& text() const { return text_; }

  Json& Open(char bracket) {
    Separate();
    text_ += bracket;
    first_ = true;
    return *this;
  }
  Json& Close(char bracket) {
    text_ += bracket;
    first_ = false;
    return *this;
  }
  Json& Key(const char* name) {
    Separate();
    String(name);
    text_ += ':';
    first_ = true;  // the value follows without a comma
    return *this;
  }
  // A finite figure to the cent, as FormatAmount writes it: finer than any
  // drawing needs, and without printf's code in the page.
  Json& Number(double x) {
    Separate();
    text_ += FormatAmount(x);
    return *this;
  }
  Json& Null() {
    Separate();
    text_ += "null";
    return *this;
  }
  Json& Text(std::string_view s) {
    Separate();
    String(s);
    return *this;
  }

 private:
  void Separate() {
    if (!first_) text_ += ',';
    first_ = false;
  }
  // Quotes and backslashes escaped, control bytes as \u00XX; UTF-8 passes as it is.
  void String(std::string_view s) {
    text_ += '"';
    for (char c : s) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        constexpr char kHex[] = "0123456789abcdef";
        text_ += "\\u00";
        text_ += kHex[c >> 4];
        text_ += kHex[c & 0xF];
      } else {
        text_ += c;
      }
    }
    text_ += '"';
  }

  std::string text_;
  bool first_ = true;
};

void WriteMark(Json& json, const char* key, const char* plan, const TaxCurve& curve, double bonus) {
  const TaxBreakdown t = TaxForBonus(curve.income, bonus);
  json.Open('{');
  json.Key("plan").Text(key);
  json.Key("name").Text(plan);
  json.Key("bonus").Number(bonus);
  json.Key("tax").Number(UnroundedAnnualTax(t));
  json.Key("text").Text(MarkText(plan, bonus, t.annualTax, DeadZoneHolding(curve, bonus)));
  json.Close('}');
}

// The bonus of a plan's field when it is a split of `income`: nothing when
// the field is blank or the bonus lies outside 0 to the income.
std::optional<double> BonusOnTheCurve(std::string_view bonusText, double income) {
  if (IsBlank(bonusText)) return std::nullopt;
  const double bonus = ParseAmount(bonusText);
  if (!(bonus >= 0 && bonus <= income)) return std::nullopt;
  return bonus;
}

}  // namespace

std::string YearPictureJson(const YearPictureFields& fields) {
  const double income = ParseAmount(fields.bestAnnual);
  const TaxCurve curve = ComputeTaxCurve(income);
  Json json;
  json.Open('{');
  if (curve.pieces.empty()) {
    json.Key("income").Null();
    json.Key("title").Text(kYearPictureEmpty);
    json.Key("pieces").Open('[').Close(']');
    json.Key("zones").Open('[').Close(']');
    json.Key("marks").Open('[').Close(']');
    json.Close('}');
    return json.text();
  }

  json.Key("income").Number(income);
  json.Key("title").Text(Fill(kYearPictureTitle, {FormatAmount(income)}));

  double taxTop = 0;
  json.Key("pieces").Open('[');
  for (const TaxCurvePiece& piece : curve.pieces) {
    json.Open('[').Number(piece.bonusFrom).Number(piece.taxFrom).Number(piece.bonusTo).Number(piece.taxTo).Close(']');
    taxTop = std::max({taxTop, piece.taxFrom, piece.taxTo});
  }
  json.Close(']');

  json.Key("zones").Open('[');
  for (const DeadZone& zone : curve.deadZones) {
    json.Open('{');
    json.Key("from").Number(zone.from);
    json.Key("to").Number(zone.to);
    json.Key("text").Text(ZoneText(zone, income));
    json.Close('}');
  }
  json.Close(']');

  json.Key("marks").Open('[');
  if (const std::optional<double> bonus = BonusOnTheCurve(fields.bestBonus, income)) {
    WriteMark(json, "best", kYearPictureBestPlan, curve, *bonus);
  }
  std::optional<double> customBonus;
  if (ParseAmount(fields.customAnnual) == income) customBonus = BonusOnTheCurve(fields.customBonus, income);
  if (customBonus) WriteMark(json, "custom", kYearPictureCustomPlan, curve, *customBonus);
  json.Close(']');
  if (!customBonus && !IsBlank(fields.customBonus)) json.Key("note").Text(kYearPictureCustomElsewhere);

  json.Key("axes").Open('{');
  json.Key("bonus").Text(kBonusRow);  // the window's name for the bonus
  json.Key("tax").Text(kYearPictureTaxAxis);
  json.Key("origin").Text(FormatAmount(0));
  json.Key("bonusEnd").Text(FormatAmount(income));
  json.Key("taxTop").Text(FormatAmount(taxTop));
  json.Key("taxTopValue").Number(taxTop);
  json.Close('}');
  json.Close('}');
  return json.text();
}
