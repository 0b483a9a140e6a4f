// The two calculate buttons end to end: typed pay items and splits in, every shown
// text and every message box out.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <map>

#include "tests/window/harness.h"
#include "ui/payplan_dlg.h"

namespace {

TestApp app;

const char kInputWrong[] = "输入有误，请检查输入情况！";
const char kSplitWrong[] = "输入月薪或者奖金错误！";

// One thing a user does, or one thing they then see.
struct Step {
  enum Kind { Type, Paste, Best, Custom, Shows } kind;
  int id = 0;             // the field typed into or looked at
  QString text;           // typed, or expected in the field
  const char* box = nullptr;  // for Best and Custom: the message box it answers with
};
Step Type(int id, const char* text) { return {Step::Type, id, QString::fromUtf8(text)}; }
Step Paste(int id, const QString& text) { return {Step::Paste, id, text}; }
Step Best(const char* box = nullptr) { return {Step::Best, 0, {}, box}; }
Step Custom(const char* box = nullptr) { return {Step::Custom, 0, {}, box}; }
Step Shows(int id, const char* text) { return {Step::Shows, id, QString::fromUtf8(text)}; }

using Steps = std::vector<Step>;

// Every field of the best plan's grid, in grid order: annual, bonus and monthly rows,
// each income, tax, rate, deduction (the annual row's rate and deduction are hidden).
Steps BestGrid(std::vector<const char*> texts) {
  const int ids[] = {1014, 1017, 1029, 1037, 1016, 1023, 1031, 1039, 1015, 1022, 1030, 1038};
  Steps steps;
  for (std::size_t i = 0; i < texts.size(); ++i) steps.push_back(Shows(ids[i], texts[i]));
  return steps;
}
// The custom plan's grid in the same order, then the extra tax.
Steps CustomGrid(std::vector<const char*> texts) {
  const int ids[] = {1018, 1021, 1032, 1040, 1020, 1025, 1034, 1042, 1019, 1024, 1033, 1041, 1028};
  Steps steps;
  for (std::size_t i = 0; i < texts.size(); ++i) steps.push_back(Shows(ids[i], texts[i]));
  return steps;
}
Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Scenario {
  const char* name;
  Steps steps;
};

const QString kMillionNines(1'000'000, u'9');
const QString kFiveThousandAndBlanks = QStringLiteral("5000") + QString(999'996, u' ');

const Scenario kScenarios[] = {
    {"wages 5000: best plan, then the first custom plan of the run",
     Steps{Type(1000, "5000"), Best()} +
         BestGrid({"60000.00", "3275.00", "5.46 %", "0.00", "12000.00", "1175.00", "10.00 %", "25.00",
                   "4000.00", "175.00", "10.00 %", "25.00"}) +
         CustomGrid({"60000.00", "", "", "", "", "", "", "", "", "", "", "", ""}) + Steps{Custom()} +
         CustomGrid({"60000.00", "3900.00", "6.50 %", "0.00", "0.00", "0.00", "0.00 %", "0.00", "5000.00",
                     "325.00", "15.00 %", "125.00", "625.00"})},

    {"then a bonus of 12000 gives the best plan's tax",
     Steps{Type(1000, "5000"), Best(), Custom(), Type(1020, "12000"), Custom()} +
         CustomGrid({"60000.00", "3275.00", "5.46 %", "0.00", "12000.00", "1175.00", "10.00 %", "25.00",
                     "4000.00", "175.00", "10.00 %", "25.00", "0.00"})},

    {"the remembered salary has full precision, so the second press moves the bonus",
     {Type(1000, "5000"), Best(), Custom(), Type(1020, "10000"), Custom(), Shows(1019, "4166.67"),
      Shows(1020, "10000.00"), Custom(), Shows(1019, "4166.67"), Shows(1020, "9999.96"), Shows(1021, "3375.12"),
      Shows(1028, "100.12")}},

    {"a typed copy of a best plan misses the exact sum and costs 1100.01 more",
     {Type(1000, "6780.08"), Best(), Shows(1014, "81360.96"), Shows(1016, "24000.00"), Shows(1015, "4780.08"),
      Shows(1017, "5879.24"), Type(1019, "4780.08"), Type(1020, "24000"), Custom(), Shows(1020, "24000.00"),
      Shows(1025, "3475.00"), Shows(1034, "15.00 %"), Shows(1021, "6979.25"), Shows(1028, "1100.01")}},

    {"a copied whole-cent split can cost -0.00 more",
     {Type(1000, "2002.03"), Best(), Shows(1014, "24024.36"), Shows(1015, "2002.03"), Shows(1016, "0.00"),
      Shows(1017, "1.32"), Type(1019, "2002.03"), Type(1020, "0.00"), Custom(), Shows(1021, "1.32"),
      Shows(1028, "-0.00")}},

    {"with no best plan the extra tax is the whole custom tax",
     {Type(1018, "60000"), Type(1019, "5000"), Custom(), Shows(1020, "0.00"), Shows(1021, "3900.00"),
      Shows(1028, "3900.00"), Shows(1018, "60000")}},

    {"an annual tax typed into the best plan by hand is the one compared",
     {Type(1000, "5000"), Best(), Type(1017, "3287"), Custom(), Shows(1021, "3900.00"), Shows(1028, "613.00"),
      Type(1017, "4000abc"), Custom(), Shows(1028, "-100.00"), Shows(1017, "4000abc")}},

    {"twelve salaries above the annual income are refused and nothing changes",
     Steps{Type(1000, "5000"), Best(), Custom(), Type(1019, "5001"), Custom(kSplitWrong)} +
         CustomGrid({"60000.00", "3900.00", "6.50 %", "0.00", "0.00", "0.00", "0.00 %", "0.00", "5001",
                     "325.00", "15.00 %", "125.00", "625.00"}) +
         // The memory kept (5000, 0): the same salary again recomputes nothing new.
         Steps{Type(1019, "5000.00"), Type(1020, "12000"), Custom(), Shows(1019, "4000.00")}},

    {"a bonus above the annual income is refused",
     {Type(1018, "60000"), Type(1020, "60000.01"), Custom(kSplitWrong), Shows(1020, "60000.01"),
      Shows(1019, ""), Shows(1021, ""), Shows(1028, "")}},

    {"all fields empty: the message, then zeros",
     Steps{Best(kInputWrong)} + BestGrid({"0.00", "0.00", "0.00 %", "0.00", "0.00", "0.00", "0.00 %", "0.00",
                                         "0.00", "0.00", "0.00 %", "0.00"}) +
         Steps{Shows(1018, "0.00")}},

    {"deductions above the income: the message, and the negative income shown",
     {Type(1000, "1000"), Type(1006, "2000"), Best(kInputWrong), Shows(1014, "-12000.00"),
      Shows(1018, "-12000.00"), Shows(1017, "0.00"), Shows(1029, "0.00 %"), Shows(1015, "0.00")}},

    {"A = 24000 is all salary and no tax",
     Steps{Type(1000, "2000"), Best()} + BestGrid({"24000.00", "0.00", "0.00 %", "0.00", "0.00", "0.00", "0.00 %",
                                                  "0.00", "2000.00", "0.00", "0.00 %", "0.00"})},

    {"every entry item in its place: subsidy months times amount",
     {Type(1000, "4000"), Type(1003, "500"), Type(1004, "300"), Type(1005, "100"), Type(1006, "200"),
      Type(1007, "150"), Type(1035, "50"), Type(1008, "25"), Type(1009, "125"), Type(1010, "500"),
      Type(1011, "8.5"), Best(), Shows(1014, "57050.00"), Shows(1018, "57050.00"), Shows(1016, "6000.00"), Shows(1015, "4254.17")}},

    {"fields the command does not compute keep their typed text",
     {Type(1019, "typed salary"), Type(1028, "某某"), Type(1000, "5000"), Best(), Shows(1019, "typed salary"),
      Shows(1028, "某某"), Shows(1000, "5000"), Best(), Shows(1014, "60000.00"), Shows(1019, "typed salary")}},

    // What people type that is not a plain figure.
    {"blanks and a tab before the figure", {Type(1000, "\t  5000"), Best(), Shows(1014, "60000.00")}},
    {"a currency sign after the figure", {Type(1000, "5000元"), Best(), Shows(1014, "60000.00")}},
    {"thousands separators end the figure", {Type(1000, "5,000"), Best(), Shows(1014, "60.00"), Shows(1015, "5.00")}},
    {"full-width digits are no figure", {Type(1000, "５０００"), Best(kInputWrong), Shows(1014, "0.00")}},
    {"letters are no figure", {Type(1000, "abc"), Best(kInputWrong), Shows(1014, "0.00")}},
    {"a sign alone is no figure", {Type(1000, "-"), Best(kInputWrong), Shows(1014, "0.00")}},
    {"exponents, also with d", {Type(1000, "5e3"), Type(1003, "0.5d1"), Best(), Shows(1014, "60060.00")}},
    {"an exponent letter without digits ends the figure", {Type(1000, "5000e"), Best(), Shows(1014, "60000.00")}},
    {"beyond the double range",
     {Type(1000, "1e400"), Best(), Shows(1014, "1.#J"), Shows(1015, "1.#J"), Shows(1016, "720000.00"),
      Shows(1017, "1.#J"), Shows(1029, "-1.#J %")}},
    {"a million digits pasted", {Paste(1000, kMillionNines), Best(), Shows(1014, "1.#J")}},
    {"a million characters pasted into every entry field",
     {Paste(1000, kFiveThousandAndBlanks), Paste(1003, kFiveThousandAndBlanks), Paste(1004, kFiveThousandAndBlanks),
      Paste(1005, kFiveThousandAndBlanks), Paste(1006, kFiveThousandAndBlanks), Paste(1007, kFiveThousandAndBlanks),
      Paste(1035, kFiveThousandAndBlanks), Paste(1008, kFiveThousandAndBlanks), Paste(1009, kFiveThousandAndBlanks),
      Paste(1010, kFiveThousandAndBlanks), Paste(1011, kFiveThousandAndBlanks), Best(),
      Shows(1014, "24940000.00"), Shows(1015, "2018333.33"), Shows(1017, "10916325.00")}},
    {"a million characters pasted into the custom fields",
     {Paste(1018, kMillionNines), Paste(1019, kFiveThousandAndBlanks), Paste(1020, kMillionNines), Custom(),
      Shows(1019, "5000.00"), Shows(1020, "1.#J"), Shows(1025, "1.#J"), Shows(1021, "1.#J"),
      Type(1018, "60000"), Paste(1020, kMillionNines), Custom(kSplitWrong), Shows(1021, "1.#J")}},
};

void Press(QWidget* window, int button, const char* expectedBox, bool byKeyboard) {
  MessageBoxAnswer answer;
  if (byKeyboard) {
    Button(window, button)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button(window, button), Qt::Key_Return);
  } else {
    Click(Button(window, button));
  }
  if (!expectedBox) {
    QVERIFY2(answer.seen.empty(), answer.seen.empty() ? "" : qPrintable(answer.seen[0].text));
    return;
  }
  QCOMPARE(answer.seen.size(), std::size_t(1));
  const SeenBox& box = answer.seen[0];
  QCOMPARE(box.text, QString::fromUtf8(expectedBox));
  QCOMPARE(box.caption, QString::fromUtf8(AfxGetAppName()));
  QCOMPARE(box.icon, QMessageBox::NoIcon);
  QCOMPARE(box.buttons, QStringList{QStringLiteral("确定")});
  QCOMPARE(box.owner, window);
}

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { AfxWinInit(); }
  void cleanup() { CancelPendingWaits(); }

  void scenario_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < std::size(kScenarios); ++i) QTest::newRow(kScenarios[i].name) << int(i);
  }
  void scenario() {
    QFETCH(int, index);
    CustomPlanMemory memory;  // a fresh run
    CPayPlanDlg dlg(nullptr, memory);
    RunModal(dlg, [index](QWidget* window) {
      bool byKeyboard = false;
      for (const Step& step : kScenarios[index].steps) {
        switch (step.kind) {
          case Step::Type:
            TypeInto(Edit(window, step.id), step.text);
            break;
          case Step::Paste:
            QApplication::clipboard()->setText(step.text);
            Edit(window, step.id)->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(Edit(window, step.id), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Edit(window, step.id), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(Text(window, step.id).size(), step.text.size());
            break;
          case Step::Best:
          case Step::Custom: {
            // Before and after: the entry fields as typed, the hidden fields hidden.
            std::map<int, QString> entries;
            for (int id : {1000, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1035}) entries[id] = Text(window, id);
            Press(window, step.kind == Step::Best ? IDC_CALC_BEST : IDC_CALC_CUSTOM, step.box, byKeyboard);
            byKeyboard = !byKeyboard;  // mouse and keyboard by turns
            if (QTest::currentTestFailed()) return;
            for (const auto& [id, text] : entries) QCOMPARE(Text(window, id), text);
            for (int id : {1029, 1032, 1037, 1040}) QVERIFY(Control(window, id)->isHidden());
            break;
          }
          case Step::Shows:
            QVERIFY2(Text(window, step.id) == step.text,
                     qPrintable(QStringLiteral("field %1 shows \"%2\", not \"%3\"")
                                    .arg(step.id).arg(Text(window, step.id).left(40), step.text)));
            break;
        }
      }
    });
  }

  void theBestPlanNeverTouchesTheCustomPlansMemory() {
    CustomPlanMemory memory{4000, 12000};
    CPayPlanDlg dlg(nullptr, memory);
    RunModal(dlg, [](QWidget* window) {
      TypeInto(Edit(window, IDC_WAGES), QStringLiteral("5000"));
      Click(Button(window, IDC_CALC_BEST));
    });
    QCOMPARE(memory.monthly, 4000.0);
    QCOMPARE(memory.bonus, 12000.0);
  }

  void anAcceptedCustomPlanIsRememberedForTheProcess() {
    // The window's default memory is the process's own: a second window goes on from it.
    const CustomPlanMemory before = ProcessCustomPlanMemory();
    for (int run = 0; run < 2; ++run) {
      CPayPlanDlg dlg;
      RunModal(dlg, [run](QWidget* window) {
        TypeInto(Edit(window, IDC_CUSTOM_ANNUAL_INCOME), QStringLiteral("60000"));
        TypeInto(Edit(window, IDC_CUSTOM_MONTHLY_SALARY), QStringLiteral("4000"));
        TypeInto(Edit(window, IDC_CUSTOM_BONUS), QString::fromLatin1(run == 0 ? "0" : "10000"));
        Click(Button(window, IDC_CALC_CUSTOM));
        // First: the salary changed from (0, 0), so the bonus follows. Second: the
        // salary is the remembered 4000, so the new bonus stays and the salary follows.
        QCOMPARE(Text(window, IDC_CUSTOM_BONUS), QString::fromLatin1(run == 0 ? "12000.00" : "10000.00"));
        QCOMPARE(Text(window, IDC_CUSTOM_MONTHLY_SALARY), QString::fromLatin1(run == 0 ? "4000.00" : "4166.67"));
      });
    }
    QCOMPARE(before.monthly, 0.0);
    ProcessCustomPlanMemory() = CustomPlanMemory{};
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
