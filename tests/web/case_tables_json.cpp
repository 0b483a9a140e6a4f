// Writes, as one JSON document on standard output, the tables the browser tests
// check the page against, so that they read the same data as the desktop tests:
// the dialog templates from the program's own resource script, the shared plan
// cases, and the window cases (tab order, hidden fields, the names a screen reader
// hears, notes, messages, the wages-5000 grids).
//   case_tables_json > cases.json
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "platform/resources.h"
#include "resources/resource.h"
#include "tests/shared/accessible_names.h"
#include "tests/shared/calculator_window_cases.h"
#include "tests/shared/plan_cases.h"

namespace {

// A JSON string; the texts are UTF-8 already and pass through as they are.
std::string Quote(const char* text) {
  // A null pointer becomes a bare null, so a reader can tell "no custom plan" or "no message box"
  // from an empty text, which comes out as "".
  if (!text) return "null";
  std::string out = "\"";
  for (const char* p = text; *p; ++p) {
    // Where plain char is signed, UTF-8 bytes from 0x80 up would be negative, pass the c < 0x20
    // test and be escaped; the cast keeps them whole.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

// Joins the items into a JSON array. The callback must return a std::string that is already valid
// JSON, because nothing is quoted here; 1 and 2 through Numbers give [1,2], and no items give [].
template <class Range, class Item>
std::string List(const Range& items, Item item) {
  std::string out = "[";
  // The opening bracket makes the length 1, so a comma is put in only once an item has been
  // written.
  for (const auto& value : items) out += (out.size() > 1 ? "," : "") + item(value);
  return out + "]";
}
std::string Numbers(const auto& items) {
  return List(items, [](int n) { return std::to_string(n); });
}
std::string Texts(const auto& items) {
  return List(items, [](const char* s) { return Quote(s); });
}

// The default button keeps a name of its own here, while TemplateLayout in the desktop cases calls
// both button kinds "button".
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Text: return "label";
    case ControlKind::Icon: return "icon";
    case ControlKind::GroupBox: return "group";
    case ControlKind::Edit: return "edit";
    case ControlKind::PushButton: return "button";
    case ControlKind::DefPushButton: return "defbutton";
  }
  // Reached only by a value outside the listed kinds, which would show up as an empty kind in the
  // JSON.
  return "";
}

// Place and size stay in the template's own units, with no conversion to pixels. Visibility and
// tab stop are read from the style bits and written as JSON booleans; the parentheses round each
// conditional are needed because + binds tighter than ?:.
std::string Control(const ControlTemplate& c) {
  return "{\"kind\":" + Quote(KindName(c.kind)) + ",\"id\":" + std::to_string(c.id) + ",\"text\":" + Quote(c.text) +
         ",\"x\":" + std::to_string(c.x) + ",\"y\":" + std::to_string(c.y) + ",\"cx\":" + std::to_string(c.cx) +
         ",\"cy\":" + std::to_string(c.cy) + ",\"visible\":" + ((c.style & kVisible) ? "true" : "false") +
         ",\"tabStop\":" + ((c.style & kTabStop) ? "true" : "false") + "}";
}

std::string Dialog(const DialogTemplate& d) {
  return "{\"id\":" + std::to_string(d.id) + ",\"caption\":" + Quote(d.caption) + ",\"font\":" + Quote(d.fontName) +
         ",\"pointSize\":" + std::to_string(d.fontPointSize) + ",\"cx\":" + std::to_string(d.cx) +
         ",\"cy\":" + std::to_string(d.cy) + ",\"controls\":" + List(d.controls, Control) + "}";
}

std::string Announced(const window_cases::AccessibleName& a) {
  return "{\"kind\":" + Quote(a.kind) + ",\"id\":" + std::to_string(a.id) + ",\"name\":" + Quote(a.name) + "}";
}

// Entries and figures are written as texts, not numbers, so that forms such as "-0.00", "5.46 %"
// or "1.#J" survive exactly. An empty customMonthly beside a given customBonus stays "", unlike
// the null pair that means no custom plan.
std::string PlanCase(const plan_cases::PlanCase& c) {
  return "{\"name\":" + Quote(c.name) + ",\"entries\":" + Texts(c.entries) +
         ",\"customMonthly\":" + Quote(c.customMonthly) + ",\"customBonus\":" + Quote(c.customBonus) +
         ",\"best\":" + Texts(c.best) + ",\"plan\":" + Texts(c.plan) + ",\"firstBox\":" + Quote(c.firstBox) +
         ",\"secondBox\":" + Quote(c.secondBox) + "}";
}

// The control and resource numbers the tests name, from the program's own header.
#define NAMED(id) std::pair<const char*, int>(#id, int(id))
// The # operator takes the argument before macro expansion, while int(id) takes its value, so each
// row pairs the constant's spelling with its number and the two cannot drift apart.
constexpr std::pair<const char*, int> kNamedIds[] = {
    NAMED(IDD_ABOUTBOX),          NAMED(IDD_PAYPLAN_DIALOG),     NAMED(IDOK),
    NAMED(IDC_WAGES),             NAMED(IDC_CALC_BEST),          NAMED(IDC_CALC_CUSTOM),
    NAMED(IDC_CALC_NOTES),        NAMED(IDC_HINT),               NAMED(IDC_BEST_ANNUAL_INCOME),
    NAMED(IDC_BEST_ANNUAL_TAX),   NAMED(IDC_CUSTOM_ANNUAL_INCOME), NAMED(IDC_CUSTOM_MONTHLY_SALARY),
    NAMED(IDC_CUSTOM_BONUS),      NAMED(IDC_CUSTOM_ANNUAL_TAX),  NAMED(IDC_EXTRA_TAX),
    NAMED(IDC_BEST_BONUS),
};
#undef NAMED

// Builds one object from name to number, such as "IDOK":1. The names are C identifiers, so they
// need no escaping and skip Quote.
std::string Ids() {
  std::string out = "{";
  for (const auto& [name, id] : kNamedIds) out += (out.size() > 1 ? ",\"" : "\"") + std::string(name) + "\":" + std::to_string(id);
  return out + "}";
}

}  // namespace

int main() {
  namespace wc = window_cases;
  namespace pc = plan_cases;
  // The root object opened here stays open across the next two statements; the last one closes it.
  std::string out = "{\"ids\":" + Ids() + ",\"dialogs\":" + List(AfxProgramResources().dialogs, Dialog);
  // The grid ids and their texts are parallel arrays, matched by position: the first best id goes
  // with "60000.00", the second with "3275.00". The custom grid has a thirteenth place, the extra
  // tax.
  out += ",\"window\":{\"tabOrder\":" + Numbers(wc::kTabOrder) +
         ",\"hiddenFields\":" + Numbers(wc::kHiddenFields) +
         ",\"accessibleNames\":" + List(wc::kCalculatorNames, Announced) + ",\"notes\":" + Quote(wc::kNotes) +
         ",\"inputWrong\":" + Quote(wc::kInputWrong) + ",\"splitWrong\":" + Quote(wc::kSplitWrong) +
         ",\"helpFailed\":" + Quote(wc::kHelpFailed) + ",\"aboutEntry\":" + Quote(wc::kAboutEntry) +
         ",\"bestGridIds\":" + Numbers(wc::kBestGridIds) + ",\"wages5000Best\":" + Texts(wc::kWages5000Best) +
         ",\"customGridIds\":" + Numbers(wc::kCustomGridIds) +
         ",\"wages5000FirstCustom\":" + Texts(wc::kWages5000FirstCustom) + "}";
  // Position links these lists to the cases too: entryControls[i] is the field for entries[i], and
  // likewise bestControls with best and planControls with plan. Reordering one side alone would
  // pair figures with the wrong controls. The first closing brace ends plans, the second the root.
  out += ",\"plans\":{\"entryControls\":" + Numbers(pc::kEntryControls) +
         ",\"bestControls\":" + Numbers(pc::kBestControls) + ",\"planControls\":" + Numbers(pc::kPlanControls) +
         ",\"cases\":" + List(pc::kPlanCases, PlanCase) + "}}\n";
  std::fputs(out.c_str(), stdout);
  return 0;
}
