// The workbook read back as a spreadsheet program reads it: unzipped, with its
// sheet's cells and the styles they point to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/batch/batch_process.h"

#if defined(UNZIP_PROGRAM)

namespace {

std::string Unzipped(const std::filesystem::path& workbook, const std::string& member, const ScratchFolder& scratch) {
  const std::string command = std::string(UNZIP_PROGRAM) + " -p '" + workbook.string() + "' " + member + " > '" +
                              (scratch / "member").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << member;
  return ReadFile(scratch / "member");
}

std::string XmlText(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), character);
  return text;
}

// The text between `open` and `close` after `from` in `xml`, or "" (no
// regular expressions: GCC 12's <regex> trips its own warnings under the sanitizers).
std::string Between(const std::string& xml, const std::string& open, const std::string& close, std::size_t from = 0) {
  const std::size_t begin = xml.find(open, from);
  if (begin == std::string::npos) return {};
  const std::size_t end = xml.find(close, begin + open.size());
  if (end == std::string::npos) return {};
  return xml.substr(begin + open.size(), end - begin - open.size());
}

int NumberAttribute(const std::string& element, const std::string& name) {
  const std::string value = Between(element, " " + name + "=\"", "\"");
  return value.empty() ? 0 : std::stoi(value);
}

// The elements <item ...>...</item> or <item .../> inside <list ...>...</list>.
std::vector<std::string> Items(const std::string& xml, const std::string& list, const std::string& item) {
  const std::string inner = Between(xml, "<" + list, "</" + list + ">");
  std::vector<std::string> found;
  for (std::size_t at = inner.find("<" + item); at != std::string::npos; at = inner.find("<" + item, at + 1)) {
    const char next = inner[at + 1 + item.size()];
    if (next != ' ' && next != '>' && next != '/') continue;  // <fill> but not <fills>
    const std::size_t selfClosed = inner.find("/>", at), closed = inner.find("</" + item + ">", at);
    const std::size_t tagEnd = inner.find('>', at);
    const std::size_t end = inner[tagEnd - 1] == '/' ? selfClosed + 2 : closed + item.size() + 3;
    found.push_back(inner.substr(at, end - at));
  }
  return found;
}

// One cell of the sheet: its style number, its value or text, its formula.
struct Cell {
  bool found = false;
  int style = 0;
  std::string value, text, formula;
};

Cell CellAt(const std::string& sheet, const std::string& ref) {
  Cell cell;
  const std::size_t at = sheet.find("<c r=\"" + ref + "\"");
  if (at == std::string::npos) return cell;
  const std::string element = sheet.substr(at, sheet.find("</c>", at) - at);
  cell.found = true;
  cell.style = NumberAttribute(element.substr(0, element.find('>')), "s");
  cell.value = Between(element, "<v>", "</v>");
  cell.text = XmlText(Between(element, "<t>", "</t>"));
  cell.formula = Between(element, "<f>", "</f>");
  return cell;
}

// What a style number stands for: its number format, bold or not, red or not.
struct Style {
  std::string format;
  bool bold = false;
  bool red = false;
};

Style StyleOf(const std::string& styles, int index) {
  const std::vector<std::string> xfs = Items(styles, "cellXfs", "xf");
  const std::vector<std::string> fonts = Items(styles, "fonts", "font");
  const std::vector<std::string> fills = Items(styles, "fills", "fill");
  const std::string& xf = xfs.at(static_cast<std::size_t>(index));
  Style style;
  style.format = Between(styles, "<numFmt numFmtId=\"" + std::to_string(NumberAttribute(xf, "numFmtId")) +
                                     "\" formatCode=\"", "\"");
  style.bold = fonts.at(static_cast<std::size_t>(NumberAttribute(xf, "fontId"))).find("<b/>") != std::string::npos;
  style.red = fills.at(static_cast<std::size_t>(NumberAttribute(xf, "fillId"))).find("rgb=\"FFFF0000\"") !=
              std::string::npos;
  return style;
}

TEST(Workbook, CellsAndStylesAsTheWindowShowsThem) {
  ScratchFolder folder, scratch;
  WriteFile(folder / "staff.csv",
            "姓名,工资总额<工薪>/月,自定义年终奖\r\n张三,5000,10000\r\n李四,6780.08,\r\n大数,1e400,\r\n坏,5k,\r\n");
  const CommandRun run = RunBatch(folder, {"--keep-going", "--xlsx", "plans.xlsx", "staff.csv"});
  EXPECT_EQ(run.status, 1) << run.err;  // the bad row is marked, the rest written
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"plans.xlsx", "staff.csv"}));
  const std::string sheet = Unzipped(folder / "plans.xlsx", "xl/worksheets/sheet1.xml", scratch);
  const std::string styles = Unzipped(folder / "plans.xlsx", "xl/styles.xml", scratch);

  // The header row: bold, frozen with the names beside it, names in the headers' language.
  EXPECT_NE(sheet.find("<pane xSplit=\"1\" ySplit=\"1\" topLeftCell=\"B2\" activePane=\"bottomRight\" "
                       "state=\"frozen\"/>"),
            std::string::npos);
  for (const auto& [ref, text] : std::vector<std::pair<std::string, std::string>>{
           {"A1", "姓名"}, {"D1", "生成最佳分配方案 年薪 税前收入"}, {"I1", "生成最佳分配方案 年薪 扣税金额"},
           {"W1", "此方案扣税比最佳方案多"}, {"X1", "状态"}}) {
    const Cell cell = CellAt(sheet, ref);
    EXPECT_EQ(cell.text, text) << ref;
    EXPECT_TRUE(StyleOf(styles, cell.style).bold) << ref;
  }

  // Figures: numbers with two decimals, the annual taxes on red, rates as fractions in percent.
  struct Figure {
    const char* ref;
    const char* value;
    const char* format;
    bool red;
  };
  const Figure figures[] = {
      {"D2", "60000", "0.00", false},   {"I2", "3275", "0.00", true},    {"J2", "0.1", "0.00 %", false},
      {"N2", "4166.67", "0.00", false}, {"R2", "3375", "0.00", true},    {"W2", "100", "0.00", false},
      {"D3", "81360.96", "0.00", false}, {"I3", "5879.24", "0.00", true}, {"G3", "292.01", "0.00", false},
  };
  for (const Figure& f : figures) {
    const Cell cell = CellAt(sheet, f.ref);
    // The library writes enough digits to give back the double; compare doubles.
    EXPECT_EQ(std::strtod(cell.value.c_str(), nullptr), std::strtod(f.value, nullptr)) << f.ref << " " << cell.value;
    const Style style = StyleOf(styles, cell.style);
    EXPECT_EQ(style.format, f.format) << f.ref;
    EXPECT_EQ(style.red, f.red) << f.ref;
    EXPECT_FALSE(style.bold) << f.ref;
  }
  // No custom figure in row 3: no custom plan. An amount beyond the double
  // range makes a bad row, so no cell holds a number a reader cannot read.
  EXPECT_FALSE(CellAt(sheet, "N3").found);
  EXPECT_FALSE(CellAt(sheet, "D4").found);
  EXPECT_EQ(CellAt(sheet, "X4").text, "列“工资总额<工薪>/月”：“1e400”金额过大");
  for (const char* word : {"INF", "NAN", "1.#J"}) EXPECT_EQ(sheet.find(word), std::string::npos) << word;
  // Input cells as they stand, the list's own amounts as numbers; the bad rows marked.
  EXPECT_EQ(CellAt(sheet, "A2").text, "张三");
  EXPECT_EQ(CellAt(sheet, "B2").value, "5000");
  EXPECT_EQ(CellAt(sheet, "C2").value, "10000");
  EXPECT_EQ(CellAt(sheet, "B3").value, "6780.08");
  EXPECT_EQ(CellAt(sheet, "B4").text, "1e400");
  EXPECT_EQ(CellAt(sheet, "B5").text, "5k");
  EXPECT_FALSE(CellAt(sheet, "D5").found);
  EXPECT_EQ(CellAt(sheet, "X5").text, "列“工资总额<工薪>/月”：“5k”不是金额");

  // The totals row sums the list's amounts and the figures, with the sums already worked out.
  const Cell label = CellAt(sheet, "A6");
  EXPECT_EQ(label.text, "合计");
  EXPECT_TRUE(StyleOf(styles, label.style).bold);
  const Cell annualTax = CellAt(sheet, "I6");
  EXPECT_EQ(annualTax.formula, "SUM(I2:I5)");
  EXPECT_EQ(annualTax.value, "9154.24");
  EXPECT_TRUE(StyleOf(styles, annualTax.style).red);
  EXPECT_TRUE(StyleOf(styles, annualTax.style).bold);
  EXPECT_EQ(CellAt(sheet, "W6").formula, "SUM(W2:W5)");
  const Cell wages = CellAt(sheet, "B6"), bonus = CellAt(sheet, "C6");
  EXPECT_EQ(wages.formula, "SUM(B2:B5)");
  EXPECT_EQ(std::strtod(wages.value.c_str(), nullptr), 5000 + 6780.08);
  EXPECT_EQ(bonus.formula, "SUM(C2:C5)");
  EXPECT_EQ(bonus.value, "10000");
  EXPECT_FALSE(CellAt(sheet, "J6").found);  // rates are not summed
}

}  // namespace

#else
TEST(Workbook, CellsAndStylesAsTheWindowShowsThem) { GTEST_SKIP() << "built without unzip"; }
#endif

// The shared list's workbook, the same to the byte on every system (the
// Windows build's test holds its own to this file).
TEST(Workbook, TheSharedListGivesTheSharedWorkbook) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", ReadFile(std::string(TALVESK_BATCH_DATA) + "/staff.csv"));
  const CommandRun run = RunBatch(folder, {"staff.csv", "--xlsx", "plans.xlsx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ReadFile(folder / "plans.xlsx") == ReadFile(std::string(TALVESK_BATCH_DATA) + "/staff_plans.xlsx"));
}
