#include "batch_command/options.h"

#include <string_view>

#include "spreadsheet/ascii.h"
#include "batch/columns.h"
#include "batch/result_columns.h"
#include "texts/messages.h"

namespace {

bool EncodingNamed(std::string_view name, Encoding& encoding) {
  struct Name {
    std::string_view name;
    Encoding encoding;
  };
  constexpr Name kNames[] = {{"auto", Encoding::Detect}, {"utf-8", Encoding::Utf8}, {"utf8", Encoding::Utf8},
                             {"gb18030", Encoding::Gb18030}};
  for (const Name& n : kNames) {
    if (!SameIgnoringCase(name, n.name)) continue;
    encoding = n.encoding;
    return true;
  }
  return false;
}

void Padded(std::string& text, std::string_view key, std::string_view label) {
  text += "  ";
  text += key;
  text.append(key.size() < 26 ? 26 - key.size() : 1, ' ');
  text += label;
  text += "\n";
}

}  // namespace

bool ParseOptions(std::span<char* const> args, Options& options, BatchProblem& problem) {
  bool inputSeen = false, optionsEnded = false;
  const auto refuse = [&](BatchMessage kind, std::vector<MessageParameter> parameters = {}) {
    problem = {kind, 0, {}, {}, std::move(parameters)};
    return false;
  };
  // Each output option once: a second would silently win over the first.
  const auto once = [&](bool& seen, BatchMessage twice, const std::string& first, const std::string& second) {
    if (seen) return refuse(twice, {{"first", first}, {"second", second}});
    seen = true;
    return true;
  };
  bool outputSeen = false, xlsxSeen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A value after the option or after '='.
    const auto value = [&](std::string_view name, std::string& out) {
      if (arg == name) {
        if (i + 1 >= args.size()) return refuse(BatchMessage::NeedsValue, {{"option", std::string(arg)}});
        out = args[++i];
        return true;
      }
      out = std::string(arg.substr(name.size() + 1));
      return true;
    };
    const auto is = [&](std::string_view name) {
      return arg == name || (name.starts_with("--") && arg.starts_with(std::string(name) + "="));
    };
    std::string encoding;
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      if (inputSeen) return refuse(BatchMessage::TwoInputs, {{"first", options.input}, {"second", std::string(arg)}});
      inputSeen = options.inputNamed = true;
      options.input = arg == "-" ? "" : std::string(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--keep-going") {
      options.keepGoing = true;
    } else if (arg == "--safe-csv") {
      options.safeCsv = true;
    } else if (arg == "-o" || is("--output")) {
      // An empty name is a slip (an unset variable, say), not a wish for
      // standard output: that is asked for by "-".
      const std::string first = options.output.empty() ? "-" : options.output;
      const char* name = arg == "-o" ? "-o" : "--output";
      if (!value(name, options.output) || !once(outputSeen, BatchMessage::TwoOutputs, first, options.output))
        return false;
      if (options.output.empty()) return refuse(BatchMessage::NeedsFileName, {{"option", name}});
      if (options.output == "-") options.output.clear();
    } else if (is("--xlsx")) {
      const std::string first = options.xlsx;
      if (!value("--xlsx", options.xlsx) || !once(xlsxSeen, BatchMessage::TwoWorkbooks, first, options.xlsx))
        return false;
      if (options.xlsx.empty() || options.xlsx == "-") return refuse(BatchMessage::XlsxNeedsFileName);
    } else if (is("--sheet")) {
      if (!value("--sheet", options.sheet)) return false;
      if (options.sheet.empty()) return refuse(BatchMessage::NeedsValue, {{"option", "--sheet"}});
    } else if (is("--encoding")) {
      if (!value("--encoding", encoding)) return false;
      if (!EncodingNamed(encoding, options.encoding)) return refuse(BatchMessage::UnknownEncoding, {{"value", encoding}});
    } else {
      return refuse(BatchMessage::UnknownOption, {{"option", std::string(arg)}});
    }
  }
  if (!options.output.empty() && !options.xlsx.empty()) return refuse(BatchMessage::OutputAndXlsx);
  return true;
}

std::string HelpText() {
  std::string text =
      "用法：talvesk-batch [选项] [输入文件]\n"
      "\n"
      "为整张职工名单逐人生成最佳分配方案，所得数字与 Talvesk 窗口中按“计算”所得完全相同；\n"
      "名单中给出自定义月薪或年终奖的，再按窗口的自定义分配方案计算，并算出比最佳方案多扣的税。\n"
      "输入文件为电子表格导出的 CSV（省略或写作“-”时读标准输入；省略而标准输入是终端时只显示\n"
      "本说明，退出状态 2），结果默认写到标准输出。\n"
      "单元格之间用逗号、制表符或分号分隔，按标题行中出现最多的一种识别；以字节顺序标记开头的\n"
      "UTF-16 文本（电子表格的“Unicode 文本”）也可直接读取。Excel 工作簿（.xlsx）按文件内容识别，\n"
      "读其中第一张标题行含有工资项目的工作表（说明页、空白或隐藏的工作表跳过；没有这样的工作表时\n"
      "列出各表的标题行），或用 --sheet 指明的工作表：数字按常规格式显示的 15 位有效数字读取，\n"
      "公式取其保存的值；金额列中的错误值（#N/A 等）、日期和未保存值的公式报错并指明单元格（如 C5）。\n"
      "Excel 97-2003 工作簿（.xls）和设有密码的工作簿无法读取：请另存为 .xlsx 或 CSV，或先去掉密码。\n"
      "\n"
      "选项：\n"
      "  -o, --output 文件         把结果写入该文件（全部成功后才创建或替换它；替换时保留原文件的\n"
      "                            权限，新文件按 umask 创建；不能是输入文件本身）\n"
      "  --xlsx 文件               改为写出 Excel 工作簿（.xlsx），末行为合计；超出工作表的\n"
      "                            1048576 行、16384 列或单元格 32767 个字符时报错（字符按\n"
      "                            电子表格的算法计：表情符号等 U+FFFF 以上的字符算两个）\n"
      "  --encoding 编码           输入的编码：utf-8 或 gb18030；默认自动识别\n"
      "                            （从第一个非 ASCII 字节起的 256 KiB 是有效的 UTF-8 就按\n"
      "                            UTF-8 读，否则按 GB18030 读）\n"
      "  --sheet 工作表名        读 Excel 工作簿中该名称的工作表（不分大小写；可以是隐藏的）\n"
      "  --keep-going              有误的行也照常写出，并在“状态”列注明错误\n"
      "  --safe-csv                以 = + - @ 开头、其后又不是数字的单元格前加一个撇号（'）写出：\n"
      "                            电子表格打开 CSV 时会把这样的单元格当作公式执行，名单中\n"
      "                            别有用心的一格（如 =HYPERLINK(...)）就能在打开者的电脑上\n"
      "                            运行或外传数据；加上撇号后它只是文本。可读作金额的单元格\n"
      "                            （如 -￥500）不加撇号\n"
      "  -h, --help                显示本说明\n"
      "\n"
      "输入列按标题行识别，英文名或窗口中的中文名称均可，顺序不限；不分大小写、全角半角，\n"
      "空格、下划线和连字符可有可无（housing fund、Housing-Fund），中文名称可省去末尾的“/月”\n"
      "和尖括号部分（公积金、工资总额）。与某个名称只差一两个字的标题（houseing_fund、社宝金）\n"
      "是错误：原样保留会把该项按 0 计。没有任何工资项目列的名单也是错误。\n"
      "标题行含有两个或更多本程序的结果列的（即写出的方案文件）也是错误；自己的“状态”列照常保留。\n"
      "缺少的工资项目一律按 0 计：\n";
  for (const InputColumn& column : kInputColumns) Padded(text, column.key, column.label);
  text +=
      "最后两列可选，给出时计算自定义分配方案（空单元格按 0 计）。\n"
      "其他列（工号、姓名、部门等）原样保留在原来的位置。\n"
      "\n"
      "金额单元格：前后可有空格，空单元格为 0，可用每三位一组的千位分隔符（如 5,000.00），\n"
      "可用 E 记数法（如 1.5E+07）。也可照电子表格的货币、会计格式书写：数字前可有货币符号\n"
      "（￥、¥ 或 RMB，RMB 后可空一格），负号在货币符号前后均可（-￥500、￥-500），末尾可有“元”\n"
      "（5000元），负数可连同货币符号写在括号里（(500)、(￥5,000.00)）；数字连同正负号、小数点和\n"
      "逗号可全用全角（５，０００元、－５００），前后可有不换行空格和全角空格。读出的数与不加修饰的\n"
      "同一数字完全相同（窗口只从字段开头读数：“1200元”读作 1200，“￥5,000.00”读作 0）。\n"
      "其他写法（如 5k、五千、12..5、1,23、$500、(-500)、全角半角混用的 5０００）和大到无法计算的数\n"
      "（如 1e400）都是错误，"
      "逐条写到标准错误，格式为“文件:行: column \"列名\": '内容' is not an amount”。\n"
      "\n"
      "输出：UTF-8（带字节顺序标记）、CRLF 换行的 CSV。先是输入的各列，再是下列结果列，\n"
      "列名与输入标题同语言；中文列名由窗口中该数字所在的分组、行和列的名称组成：\n";
  for (const ResultColumn& column : ResultColumns()) Padded(text, column.key, column.chinese);
  Padded(text, kStatusKey, kStatusChinese);
  text +=
      "以 plan_ 开头的各列和 extra_tax 只在输入有自定义列时出现。状态列为空表示一切正常，\n"
      "否则是窗口的提示（如“";
  text += kInputWrongMessage;
  text +=
      "”）或该行的错误。\n"
      "\n"
      "每次运行结束时在标准错误写出摘要：输入的编码和分隔符、识别为工资项目的列和原样保留的列、\n"
      "计算的行数（其中“输入有误”的和自定义方案被拒的）、有误的行数，以及结果写到了哪里。\n"
      "\n"
      "退出状态：\n"
      "  0  完成\n"
      "  1  输入有误，或文件无法读写。错误写到标准错误；未用 --keep-going 时不创建、\n"
      "     不改动任何输出文件，标准输出也不写任何内容；用 --keep-going 时照常写出\n"
      "  2  用法错误（包括输出文件就是输入文件）\n";
  return text;
}
