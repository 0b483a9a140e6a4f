// Hostile lists: staff lists a payroll office really produces that must never
// pass as good ones. Each goes through the real executable beside last month's
// plans; what matters is the exit status, the message, and the target after.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "batch/columns.h"
#include "tests/batch/batch_process.h"
#include "tests/batch/stored_archive.h"
#include "tests/batch/test_workbooks.h"

namespace {

const char kLastMonth[] = "last month's plans";
const char kOneRowPlanned[] =
    "talvesk-batch: rows: 1 planned (0 with 输入有误, 0 custom plans rejected), 0 bad; written to plans.csv";

const char kEitherCompoundFile[] =
    "talvesk-batch: 'staff.csv' is an Excel 97-2003 workbook (.xls) or a workbook protected by a password (an OLE "
    "compound file, which the planner does not read): an .xls, open it in a spreadsheet and save it as an Excel "
    "workbook (.xlsx) or as CSV; a workbook with a password, remove the password and save it";

std::string Utf16Le(const std::string& utf8) { return "\xFF\xFE" + Converted(utf8, "UTF-16LE"); }
std::string Utf16Be(const std::string& utf8) { return "\xFE\xFF" + Converted(utf8, "UTF-16BE"); }

// A workbook (whatever the list's name, it is known by its content) whose
// sheet "名单" has the header name, wages, 备注 and then `rows`, written by
// hand as a program writes them.
std::string Workbook(const std::string& rows) {
  return StoredArchive(HandMadeWorkbook(
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>name</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>wages</t>"
      "</is></c><c r=\"C1\" t=\"inlineStr\"><is><t>备注</t></is></c></row>" + rows));
}
// Row `r` of it: 张三 and the cells of wages and 备注 as written.
std::string Row(int r, const std::string& wages, const std::string& note = "") {
  const std::string n = std::to_string(r);
  return "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>张三</t></is></c><c r=\"B" + n + "\">" +
         wages + "</c>" + (note.empty() ? "" : "<c r=\"C" + n + "\">" + note + "</c>") + "</row>";
}
const char kCannotRead[] = "talvesk-batch: cannot read the workbook 'staff.csv': ";

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
    end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// Whether a line of standard error reads as Chinese: no ASCII word left once
// what it quotes (“...”: file names, headers, cells), the system's reasons,
// the file names of `args`, cells (B2), the pay items' keys and the names of
// formats, encodings, options and programs are taken out.
bool ReadsAsChinese(std::string line, const std::vector<std::string>& args) {
  const auto erase = [&line](const std::string& word) {
    for (std::size_t at; !word.empty() && (at = line.find(word)) != std::string::npos;) line.erase(at, word.size());
  };
  for (std::size_t open; (open = line.find("“")) != std::string::npos;) {
    const std::size_t close = line.find("”", open);
    if (close == std::string::npos) return false;
    line.erase(open, close + std::string_view("”").size() - open);
  }
  for (int error = 1; error < 256; ++error) erase(std::strerror(error));
  // The longest first, so that no word is cut into others.
  std::vector<std::string> words = {"talvesk-batch", "--help", "--xlsx", "--output", "UTF-16LE", "UTF-16BE",
                                    "UTF-16", "UTF-8", "GB18030", "XLSX", "ZIP64", "ZIP", "XML", "CSV", "OLE",
                                    "Excel", ".xlsx", ".xls", "NUL", "U+FFFF", "MiB", "TMPDIR", "Deflate"};
  words.insert(words.end(), args.begin(), args.end());
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& word : words) erase(word);
  // What is left, word by word (runs of ASCII letters, digits and _).
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto inWord = [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; };
  const auto isCell = [&](std::string_view word) {
    const std::size_t digits = word.find_first_of("0123456789");
    return digits >= 1 && digits <= 3 &&
           std::all_of(word.begin(), word.begin() + digits, [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           word.find_first_not_of("0123456789", digits) == std::string_view::npos;
  };
  const auto isKey = [](std::string_view word) {
    return std::any_of(std::begin(kInputColumns), std::end(kInputColumns),
                       [&](const InputColumn& column) { return word == column.key; });
  };
  for (std::size_t at = 0; at < line.size();) {
    if (!inWord(line[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && inWord(line[end])) ++end;
    const std::string_view word = std::string_view(line).substr(at, end - at);
    if (std::any_of(word.begin(), word.end(), letter) && !isCell(word) && !isKey(word)) return false;
    at = end;
  }
  return true;
}

// What the target holds afterwards: last month's plans (the run failed), or
// plans whose first row has these cells.
using Cells = std::vector<std::pair<std::string, std::string>>;

struct Hostile {
  const char* name;
  std::string list;               // staff.csv
  std::vector<std::string> args;  // after "staff.csv"; "-o plans.csv" unless they name an output
  int status;
  std::string message;  // a line standard error holds
  Cells cells = {};     // empty: plans.csv is still last month's
  std::function<void(const ScratchFolder&)> prepare = nullptr;
  std::vector<std::string> through = {};  // the command the program is run through
};

TEST(HostileLists, NeverPassAsGoodOnes) {
  const std::string u16 = "name,wages\n张三,5000\n";
  const std::string wideHeader = std::string(16380 - 1, ',') + "wages\n5000\n";
  const Hostile cases[] = {
      // Encodings and separators, as spreadsheets save "Unicode text" and CSV.
      {"UTF-16LE with its mark", Utf16Le(u16), {}, 0, "talvesk-batch: read staff.csv as UTF-16LE, cells separated by commas",
       {{"name", "张三"}, {"annual_income", "60000.00"}}},
      {"UTF-16LE with tabs, as Unicode text", Utf16Le("姓名\t工资总额<工薪>/月\r\n张三\t5000\r\n"), {}, 0,
       "talvesk-batch: read staff.csv as UTF-16LE, cells separated by tabs", {{"姓名", "张三"}, {"生成最佳分配方案 年薪 税前收入", "60000.00"}}},
      {"UTF-16BE with its mark", Utf16Be(u16), {}, 0, "talvesk-batch: read staff.csv as UTF-16BE, cells separated by commas",
       {{"annual_income", "60000.00"}}},
      {"semicolons", "name;wages\n\"a;b\";\"5,000\"\n", {}, 0, "talvesk-batch: read staff.csv as UTF-8, cells separated by semicolons",
       {{"name", "a;b"}, {"annual_income", "60000.00"}}},
      {"UTF-16 without its mark", Converted(u16, "UTF-16LE"), {}, 1,
       "staff.csv:1: a NUL byte, which no text holds (a list in UTF-16 without its byte-order mark?)"},
      {"a NUL byte in a cell, shown whole", std::string("name,wages\na,5\0k\n", 16), {}, 1,
       "staff.csv:2: column \"wages\": '5\\0k' is not an amount"},
      {"a NUL byte in a quoted cell rebuilt", "name,wages\n\"a\"\"" + std::string(1, '\0') + "\",5\n", {}, 1,
       "staff.csv:2: a NUL byte, which no text holds (a list in UTF-16 without its byte-order mark?)"},
      // Headers as people type them, and slips of them.
      {"headers in other cases, spaces and full-width forms", "name,Housing Fund,ｗａｇｅｓ\n张三,1000,6000\n", {}, 0,
       "talvesk-batch: columns: pay items housing_fund as \"Housing Fund\" (2), wages as \"ｗａｇｅｓ\" (3); "
       "passed through \"name\" (1)",
       {{"annual_income", "60000.00"}}},
      {"labels with full-width brackets, or short", "工资总额＜工薪＞／月,公积金\n6000,1000\n", {}, 0,
       "talvesk-batch: columns: pay items wages as \"工资总额＜工薪＞／月\" (1), housing_fund as \"公积金\" (2); "
       "passed through none",
       {{"生成最佳分配方案 年薪 税前收入", "60000.00"}}},
      {"a slip of a key", "name,wages,houseing_fund\na,6000,1000\n", {}, 1,
       "staff.csv:1: column \"houseing_fund\" nearly names a pay item: did you mean housing_fund? (公积金/月)"},
      {"a slip of a label", "姓名,工资总额,社宝金\na,6000,1000\n", {}, 1,
       "staff.csv:1: column \"社宝金\" nearly names a pay item: did you mean social_security? (社保金/月)"},
      // Plans fed back in, and columns a staff list has of its own.
      {"result columns in other forms", "name,wages,Annual Income,生成最佳分配方案　年终奖　扣税金额\n张三,5000,1,2\n", {}, 1,
       "staff.csv:1: columns \"Annual Income\" and \"生成最佳分配方案　年终奖　扣税金额\" are the planner's own results: "
       "this is a plans file, not a staff list (give the list the plans were made from)"},
      {"a status column of the list's own", "name,wages,status\n张三,5000,在职\n", {}, 0, kOneRowPlanned,
       {{"name", "张三"}, {"annual_income", "60000.00"}}},
      {"a 状态 column of the list's own", "姓名,工资总额,状态\n张三,5000,在职\n", {}, 0, kOneRowPlanned,
       {{"姓名", "张三"}, {"生成最佳分配方案 年薪 税前收入", "60000.00"}}},
      {"no pay-item column", "姓名,部门,工号\n张三,数学系,7\n", {}, 1,
       "staff.csv:1: no column names a pay item (wages, 工资总额<工薪>/月, ...): every row would be 输入有误; "
       "talvesk-batch --help lists the columns"},
      // Compound files, whatever their name, are no text.
      {"an Excel 97-2003 workbook, by xlwt", "", {}, 1,
       "talvesk-batch: 'staff.csv' is an Excel 97-2003 workbook (.xls), which the planner does not read: open it in a "
       "spreadsheet and save it as an Excel workbook (.xlsx) or as CSV", {},
       [](const ScratchFolder& folder) { WriteCompoundFile(folder / "staff.csv", "xls"); }},
      {"a workbook behind a password", "", {}, 1,
       "talvesk-batch: 'staff.csv' is a workbook protected by a password, which the planner cannot read: open it in a "
       "spreadsheet, remove the password, save it and give it again", {},
       [](const ScratchFolder& folder) { WriteCompoundFile(folder / "staff.csv", "encrypted", "--fillers 9"); }},
      {"a compound file of neither", "", {}, 1, kEitherCompoundFile, {},
       [](const ScratchFolder& folder) { WriteCompoundFile(folder / "staff.csv", "other"); }},
      // Figures as spreadsheets dress them, but in no dress the planner reads.
      {"another currency", "name,wages\n张三,$5000\n", {}, 1, "staff.csv:2: column \"wages\": '$5000' is not an amount"},
      {"a sign inside accounting parentheses", "name,wages\n张三,(-￥5000)\n", {}, 1,
       "staff.csv:2: column \"wages\": '(-￥5000)' is not an amount"},
      {"a figure of both widths", "name,wages\n张三,\"5,０００元\"\n", {}, 1,
       "staff.csv:2: column \"wages\": '5,０００元' is not an amount"},
      // Figures beyond a double.
      {"an amount beyond the double range", "wages\n1e400\n", {}, 1,
       "staff.csv:2: column \"wages\": '1e400' is too large an amount"},
      {"a year's income beyond it", "wages\n5000\n1e308\n", {}, 1, "staff.csv:3: figures too large to plan (they overflow)"},
      // The window's two messages, kept apart.
      {"both messages", "wages,custom_monthly\n0,100\n", {}, 0,
       "talvesk-batch: rows: 1 planned (1 with 输入有误, 1 custom plans rejected), 0 bad; written to plans.csv",
       {{"status", "输入有误，请检查输入情况！; 输入月薪或者奖金错误！"}}},
      // Formulas in pass-through cells.
      {"formulas made text with --safe-csv", "name,note,change,wages\n=1+2,@SUM(A1),-5000,+5000\n",
       {"--safe-csv", "-o", "plans.csv"}, 0, kOneRowPlanned,
       {{"name", "'=1+2"}, {"note", "'@SUM(A1)"}, {"change", "-5000"}, {"wages", "+5000"}}},
      {"formulas as they stand without it", "name,wages\n=1+2,5000\n", {}, 0, kOneRowPlanned, {{"name", "=1+2"}}},
      {"amounts left alone by --safe-csv, in pay items and passed through",
       "name,note,sum,change,refund,wages,office_remuneration,housing_fund\n"
       "=1+2,-2+3,=(500),-￥500,(500),8000,-￥500,(500)\n",
       {"--safe-csv", "-o", "plans.csv"}, 0, kOneRowPlanned,
       {{"name", "'=1+2"}, {"note", "'-2+3"}, {"sum", "'=(500)"}, {"change", "-￥500"}, {"refund", "(500)"},
        {"office_remuneration", "-￥500"}, {"housing_fund", "(500)"}, {"annual_income", "96000.00"}}},
      // The target.
      {"the input itself as the output", u16, {"-o", "staff.csv"}, 2,
       "talvesk-batch: 'staff.csv' is the input 'staff.csv' itself: writing it would replace the list"},
      {"a hard link to the input as the output", u16, {}, 2,
       "talvesk-batch: 'plans.csv' is the input 'staff.csv' itself: writing it would replace the list", {},
       [](const ScratchFolder& folder) {
         std::filesystem::remove(folder / "plans.csv");
         std::filesystem::create_hard_link(folder / "staff.csv", folder / "plans.csv");
         WriteFile(folder / "staff.csv", kLastMonth);  // what the check below expects of plans.csv
       }},
      {"an empty --output", u16, {"--output="}, 2, "talvesk-batch: --output needs a file name (or - for standard output)"},
      {"an output folder that is missing", u16, {"-o", "missing/plans.csv"}, 1,
       "talvesk-batch: cannot create 'missing/plans.csv': No such file or directory"},
      {"-o given twice", u16, {"-o", "plans.csv", "-o", "other.csv"}, 2,
       "talvesk-batch: more than one output: 'plans.csv' and 'other.csv'"},
      {"-o given twice, standard output first", u16, {"-o", "-", "--output=plans.csv"}, 2,
       "talvesk-batch: more than one output: '-' and 'plans.csv'"},
      {"--xlsx given twice", u16, {"--xlsx", "plans.xlsx", "--xlsx=other.xlsx"}, 2,
       "talvesk-batch: more than one --xlsx: 'plans.xlsx' and 'other.xlsx'"},
      {"standard output staged where TMPDIR says", u16, {"-o", "-"}, 1,
       "talvesk-batch: cannot stage the plans for the standard output in 'missing': No such file or directory "
       "(TMPDIR chooses the folder)",
       {}, nullptr, {"env", "TMPDIR=missing"}},
      {"the summary of a failed run", "wages\n5k\n6000\n", {}, 1,
       "talvesk-batch: rows: 1 planned (0 with 输入有误, 0 custom plans rejected), 1 bad; nothing written"},
      // A worksheet's limits, found while reading.
      {"a cell beyond a worksheet's", "name,wages\n" + std::string(40000, 'x') + ",5000\n", {"--xlsx", "plans.xlsx"}, 1,
       "staff.csv:2: column \"name\": a cell of 40000 characters, more than a worksheet cell's 32767"},
      {"columns beyond a worksheet's", wideHeader, {"--xlsx", "plans.xlsx"}, 1,
       "staff.csv:1: 16391 columns with the results, more than a worksheet's 16384"},
      // Workbooks as other programs write them, or as damage leaves them:
      // openpyxl writes every formula with an empty value (<v></v> or <v/>),
      // and the largest double as 1.797693134862316e+308, which is beyond it.
      {"formulas never saved in a pass-through column", Workbook(Row(2, "<v>5000</v>", "<f>B2*2</f><v></v>")), {}, 0,
       "talvesk-batch: formulas whose values were never saved: 1 cell passed through empty (save the workbook in a "
       "spreadsheet to keep them)",
       {{"备注", ""}, {"annual_income", "60000.00"}}},
      {"a formula never saved in a pay-item column, the others planned",
       Workbook(Row(2, "<f>A1</f><v/>") + Row(3, "<v>5000</v>")), {"--keep-going", "-o", "plans.csv"}, 1,
       "talvesk-batch: rows: 1 planned (0 with 输入有误, 0 custom plans rejected), 1 bad; written to plans.csv",
       {{"status", "cell B2, column \"wages\": a formula whose value was never saved (save the workbook in a "
                   "spreadsheet)"}}},
      {"a workbook's amount beyond the double range", Workbook(Row(2, "<v>1.797693134862316e+308</v>")), {}, 1,
       "staff.csv:2: cell B2, column \"wages\": '1.797693134862316e+308' is too large an amount"},
      {"a number beyond it passing through", Workbook(Row(2, "<v>5000</v>", "<v>1e400</v>")), {}, 0, kOneRowPlanned,
       {{"备注", "1e400"}}},
      {"an end tag that does not match its start", Workbook("<row><c><v>5000</v></x></row>"), {}, 1,
       std::string(kCannotRead) + "'xl/worksheets/sheet2.xml' is not well-formed XML: the end tag '</x>' does not "
                                  "match the start tag '<c>'"},
      {"a sheet of more rows than a worksheet's, to CSV",
       Workbook(Row(1048576, "<v>5000</v>") + "<row><c><v>1</v></c></row>"), {}, 1,
       std::string(kCannotRead) + "sheet \"名单\", more rows than a worksheet's 1048576"},
  };
  for (const Hostile& c : cases) {
    std::vector<std::string> args{"staff.csv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.args.empty()) args.insert(args.end(), {"-o", "plans.csv"});
    // In English and in Chinese: the same status, files and plans, the
    // messages in the user's language.
    std::string englishPlans;
    std::size_t englishLines = 0;
    for (const Language language : {Language::English, Language::Chinese}) {
      SCOPED_TRACE(std::string(c.name) + (language == Language::Chinese ? ", in Chinese" : ", in English"));
      ScratchFolder folder;
      WriteFile(folder / "staff.csv", c.list);
      WriteFile(folder / "plans.csv", kLastMonth);
      if (c.prepare) c.prepare(folder);
      const CommandRun run = RunBatch(folder, args, "", c.through, language);
      EXPECT_EQ(run.status, c.status) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(folder.Files(), (std::vector<std::string>{"plans.csv", "staff.csv"}));
      const std::string plans = ReadFile(folder / "plans.csv");
      const std::size_t lines = static_cast<std::size_t>(std::count(run.err.begin(), run.err.end(), '\n'));
      if (language == Language::Chinese) {
        EXPECT_EQ(plans, englishPlans);
        EXPECT_EQ(lines, englishLines) << run.err;
        for (const std::string& line : LinesOf(run.err)) EXPECT_TRUE(ReadsAsChinese(line, args)) << line;
        continue;
      }
      englishPlans = plans;
      englishLines = lines;
      EXPECT_NE(("\n" + run.err).find("\n" + c.message + "\n"), std::string::npos) << run.err;
      if (c.cells.empty()) {
        EXPECT_EQ(plans, kLastMonth);
      }
      const auto records = CsvRecordsOf(plans);
      for (const auto& [column, text] : c.cells) EXPECT_EQ(CellOf(records, 0, column), text) << column;
    }
  }
}

}  // namespace

namespace {

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Salary data stays as private as the user keeps it.
TEST(HostileLists, TheTargetKeepsItsAccess) {
  struct Case {
    const char* name;
    mode_t existing;  // 0: no target before the run
    mode_t mask;      // the user's umask
    mode_t after;
  };
  const Case cases[] = {
      {"a private target stays private", 0600, 022, 0600},
      {"a target for the group stays so", 0640, 077, 0640},
      {"a new target under umask 027", 0, 027, 0640},
      {"a new target under umask 077", 0, 077, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteFile(folder / "staff.csv", "wages\n5000\n");
    if (c.existing) {
      WriteFile(folder / "plans.csv", kLastMonth);
      chmod((folder / "plans.csv").c_str(), c.existing);
    }
    const mode_t saved = umask(c.mask);
    const CommandRun run = RunBatch(folder, {"staff.csv", "-o", "plans.csv"});
    umask(saved);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ModeOf(folder / "plans.csv"), c.after);
  }
}

// The disk full (here, the file size limit: past it the write fails as on a
// full disk, the program ignoring the signal that would end it) and no
// workbook library's own words: a write failure that names what failed, last
// month's plans as they were.
TEST(HostileLists, AWriteThatFailsNamesTheTarget) {
  std::string list = "name,wages\n";
  for (int i = 0; i < 200; ++i) list += "employee " + std::to_string(i) + ",5000\n";
  struct Case {
    const char* option;
    const char* target;
    const char* message;  // before the reason
  };
  const Case cases[] = {
      {"-o", "plans.csv", "talvesk-batch: cannot write 'plans.csv': "},
      {"--xlsx", "plans.xlsx", "talvesk-batch: cannot write 'plans.xlsx': "},
      {"-o", "-", "talvesk-batch: cannot stage the plans for the standard output in '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ScratchFolder folder, streams;
    WriteFile(folder / "staff.csv", list);
    const bool toFile = std::string(c.target) != "-";
    if (toFile) WriteFile(folder / c.target, kLastMonth);
    const std::string command = "cd '" + folder.path().string() + "' && ulimit -f 4 && TMPDIR='" +
                                streams.path().string() + "' exec '" + TALVESK_BATCH_EXECUTABLE + "' staff.csv " +
                                c.option + " " + c.target + " >'" + (streams / "out").string() + "' 2>'" +
                                (streams / "err").string() + "'";
    const int status = std::system(("bash -c \"" + command + "\"").c_str());
    const std::string err = ReadFile(streams / "err");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << err;
    std::string message = c.message;
    if (!toFile) message += streams.path().string() + "': ";
    const std::size_t at = err.find(message);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_NE(err.find("File too large", at), std::string::npos) << err;
    EXPECT_EQ(err.find("[ERROR]"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(streams / "out"), "");
    if (toFile) {
      EXPECT_EQ(folder.Files(), (std::vector<std::string>{c.target, "staff.csv"}));
      EXPECT_EQ(ReadFile(folder / c.target), kLastMonth);
    } else {
      EXPECT_EQ(folder.Files(), std::vector<std::string>{"staff.csv"});
    }
  }
}

// A run killed outright (SIGKILL, a crash) while the list still arrives: its
// unfinished output, CSV or workbook, was never named, so nothing is left.
TEST(HostileLists, AKilledRunLeavesNothingForLong) {
  struct Case {
    const char* option;
    const char* target;
  };
  const Case cases[] = {{"-o", "plans.csv"}, {"--xlsx", "plans.xlsx"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ScratchFolder folder;
    const std::string list = (folder / "list").string();
    ASSERT_EQ(mkfifo(list.c_str(), 0600), 0);
    const std::string output = (folder / c.target).string();
    const char* const argv[] = {TALVESK_BATCH_EXECUTABLE, list.c_str(), c.option, output.c_str(), nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
    const int writer = open(list.c_str(), O_WRONLY);  // once the planner reads the list
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "wages\n5000\n", 11), 11);
    // Wait for the unfinished file among the planner's open files.
    const auto unfinished = [&] {
      std::error_code error;
      for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(fd.path(), unreadable).string().starts_with(folder.path().string() + "/#"))
          return true;
      }
      return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!unfinished() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(unfinished());
    kill(pid, SIGKILL);
    int status;
    waitpid(pid, &status, 0);
    close(writer);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"list"});
  }
}

// A worksheet holds 1,048,576 rows, the header and totals rows among them: the
// list one row longer is refused at that row, with its line, while it is read
// (not by the library at the end). The list is as long as the limit, so this
// run takes some seconds.
TEST(HostileLists, RowsBeyondAWorksheetAreFoundWhileReading) {
  ScratchFolder folder;
  std::string list = "wages\n";
  list.reserve(list.size() + 2 * 1048575);
  for (int row = 0; row < 1048575; ++row) list += "1\n";
  WriteFile(folder / "staff.csv", list);
  const CommandRun run = RunBatch(folder, {"staff.csv", "--xlsx", "plans.xlsx"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.problems,
            "staff.csv:1048576: more rows than a worksheet's 1048576 (the header and totals rows among them); "
            "the rest is not read\n");
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"staff.csv"});
}

}  // namespace

namespace {

const char kPlansFile[] =
    " are the planner's own results: this is a plans file, not a staff list (give the list the plans were made from)\n";

// Last month's plans given as this month's list: in English or Chinese, as
// CSV or as the workbook with its 合计 row.
TEST(HostileLists, PlansFedBackInAreRefused) {
  struct Case {
    const char* name;
    std::string list;
    const char* option;
    const char* plans;
    const char* problem;  // before kPlansFile
  };
  const std::string english = "name,wages,custom_bonus\n张三,5000,10000\n";
  const std::string chinese = ReadFile(std::filesystem::path(TALVESK_BATCH_DATA) / "staff.csv");
  const Case cases[] = {
      {"English CSV", english, "-o", "plans.csv", "plans.csv:1: columns \"annual_income\" and \"best_monthly\""},
      {"Chinese CSV", chinese, "-o", "方案.csv",
       "方案.csv:1: columns \"生成最佳分配方案 年薪 税前收入\" and \"生成最佳分配方案 月薪 税前收入\""},
      {"a workbook with its totals row", chinese, "--xlsx", "方案.xlsx",
       "方案.xlsx:1: columns \"生成最佳分配方案 年薪 税前收入\" and \"生成最佳分配方案 月薪 税前收入\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteFile(folder / "staff.csv", c.list);
    ASSERT_EQ(RunBatch(folder, {"staff.csv", c.option, c.plans}).status, 0);
    const CommandRun again = RunBatch(folder, {c.plans, "-o", "again.csv"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.problems, c.problem + std::string(kPlansFile));
    EXPECT_FALSE(std::filesystem::exists(folder / "again.csv"));
  }
}

// A worksheet's cell holds 32,767 characters as spreadsheets count them: in
// UTF-16 units, an emoji two.
TEST(HostileLists, ACellIsMeasuredAsSpreadsheetsMeasureIt) {
  const auto times = [](int count, const std::string& text) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600, two units
  const char kCounted[] = "32768 characters as a spreadsheet counts them (emoji and other characters beyond U+FFFF "
                          "count two), more than a worksheet cell's 32767\n";
  struct Case {
    const char* name;
    std::string list;
    std::string problems;  // empty: planned
  };
  const Case cases[] = {
      {"16,383 emoji and a letter, the limit", "name,wages\n" + times(16383, emoji) + "a,5000\n", ""},
      {"32,767 ideographs, the limit", "name,wages\n" + times(32767, "工") + ",5000\n", ""},
      {"16,384 emoji, one beyond", "name,wages\n" + times(16384, emoji) + ",5000\n",
       "staff.csv:2: column \"name\": a cell of " + std::string(kCounted)},
      {"a header of 16,384 emoji", times(16384, emoji) + ",wages\nx,5000\n",
       "staff.csv:1: a header of " + std::string(kCounted)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteFile(folder / "staff.csv", c.list);
    const CommandRun run = RunBatch(folder, {"staff.csv", "--xlsx", "plans.xlsx"});
    EXPECT_EQ(run.status, c.problems.empty() ? 0 : 1) << run.err;
    EXPECT_EQ(run.problems, c.problems);
    EXPECT_EQ(std::filesystem::exists(folder / "plans.xlsx"), c.problems.empty());
  }
}

// A compound file read from a pipe cannot show its directory: both are named.
TEST(HostileLists, ACompoundFileFromAPipeIsNamedAsEither) {
  ScratchFolder folder, streams;
  WriteCompoundFile(folder / "staff.xls", "xls");
  const std::string command = "cd '" + folder.path().string() + "' && cat staff.xls | '" + TALVESK_BATCH_EXECUTABLE +
                              "' - -o plans.csv 2>'" + (streams / "err").string() + "'";
  const int status = std::system(("bash -c \"" + command + "\"").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::string either = kEitherCompoundFile;
  either.replace(either.find("'staff.csv'"), 11, "'-'");
  EXPECT_EQ(ReadFile(streams / "err"), either + "\n");
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"staff.xls"});
}

// An .xls as LibreOffice saves one (its own streams beside the workbook's),
// where LibreOffice is installed.
TEST(HostileLists, AnXlsByLibreOfficeIsNamed) {
  if (std::system("command -v soffice >/dev/null") != 0) GTEST_SKIP() << "no LibreOffice (soffice) to save an .xls";
  ScratchFolder folder, profile;
  std::filesystem::copy_file(std::filesystem::path(TALVESK_BATCH_DATA) / "staff.csv", folder / "staff.csv");
  const std::string command = "cd '" + folder.path().string() + "' && soffice -env:UserInstallation=file://" +
                              profile.path().string() + " --headless --convert-to xls staff.csv >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const CommandRun run = RunBatch(folder, {"staff.xls", "-o", "plans.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "talvesk-batch: 'staff.xls' is an Excel 97-2003 workbook (.xls), which the planner does not "
                     "read: open it in a spreadsheet and save it as an Excel workbook (.xlsx) or as CSV\n");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"staff.csv", "staff.xls"}));
}

}  // namespace
