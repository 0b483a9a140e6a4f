// The two calculate buttons end to end: typed pay items and splits in, every shown
// text and every message box out.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <map>

#include "tests/window/window_test.h"
#include "ui/payplan_dlg.h"

namespace {

using window_cases::kInputWrong;
using window_cases::kSplitWrong;

// One thing a user does, or one thing they then see.
struct Step {
  // Type, Paste, Best and Custom act on the window and Shows only looks. They run strictly in
  // order, so a Shows step sees the result of the last command before it.
  enum Kind { Type, Paste, Best, Custom, Shows } kind;
  int id = 0;             // the field typed into or looked at
  QString text;           // typed, or expected in the field
  // Null is an expectation too: the command must then bring up no message box at all.
  const char* box = nullptr;  // for Best and Custom: the message box it answers with
};
// The texts go through fromUtf8 because the scenarios contain Chinese and full-width characters.
Step Type(int id, const char* text) { return {Step::Type, id, QString::fromUtf8(text)}; }
// Takes a QString rather than a char pointer, so the million-character texts can be handed over as
// they are.
Step Paste(int id, const QString& text) { return {Step::Paste, id, text}; }
Step Best(const char* box = nullptr) { return {Step::Best, 0, {}, box}; }
Step Custom(const char* box = nullptr) { return {Step::Custom, 0, {}, box}; }
Step Shows(int id, const char* text) { return {Step::Shows, id, QString::fromUtf8(text)}; }

using Steps = std::vector<Step>;

// Every field of the best plan's grid, in grid order: annual, bonus and monthly rows,
// each income, tax, rate, deduction (the annual row's rate and deduction are hidden).
Steps BestGrid(std::vector<const char*> texts) {
  // The order here gives each expected text its meaning. For wages of 5000 the first row reads
  // 60000.00 and 3275.00, and the tax can be checked from the other rows: 1175.00 on the bonus
  // plus 12 times 175.00 on the salary.
  const int ids[] = {IDC_BEST_ANNUAL_INCOME,  IDC_BEST_ANNUAL_TAX,  IDC_BEST_ANNUAL_RATE,  IDC_BEST_ANNUAL_DEDUCTION,
                     IDC_BEST_BONUS,          IDC_BEST_BONUS_TAX,   IDC_BEST_BONUS_RATE,   IDC_BEST_BONUS_DEDUCTION,
                     IDC_BEST_MONTHLY_SALARY, IDC_BEST_MONTHLY_TAX, IDC_BEST_MONTHLY_RATE, IDC_BEST_MONTHLY_DEDUCTION};
  Steps steps;
  // Runs over the texts, not the ids: a shorter list checks only the first fields, and a list may
  // not be longer than the ids.
  for (std::size_t i = 0; i < texts.size(); ++i) steps.push_back(Shows(ids[i], texts[i]));
  return steps;
}
// The custom plan's grid in the same order, then the extra tax.
Steps CustomGrid(std::vector<const char*> texts) {
  // The thirteenth field ties both grids together: with a custom tax of 12 * 325.00 = 3900.00 and
  // a best tax of 3275.00 it shows 625.00.
  const int ids[] = {IDC_CUSTOM_ANNUAL_INCOME, IDC_CUSTOM_ANNUAL_TAX, IDC_CUSTOM_ANNUAL_RATE,
                     IDC_CUSTOM_ANNUAL_DEDUCTION, IDC_CUSTOM_BONUS, IDC_CUSTOM_BONUS_TAX,
                     IDC_CUSTOM_BONUS_RATE, IDC_CUSTOM_BONUS_DEDUCTION, IDC_CUSTOM_MONTHLY_SALARY,
                     IDC_CUSTOM_MONTHLY_TAX, IDC_CUSTOM_MONTHLY_RATE, IDC_CUSTOM_MONTHLY_DEDUCTION,
                     IDC_EXTRA_TAX};
  Steps steps;
  for (std::size_t i = 0; i < texts.size(); ++i) steps.push_back(Shows(ids[i], texts[i]));
  return steps;
}
// Lets a scenario join typed steps and whole grids into one list. The first operand is taken by
// value and extended, so the lists being joined stay as they were.
Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A scenario starts with empty fields and a memory of (0, 0), so whatever it relies on must be
// among its own steps. The name becomes the test row's name and should stay unique.
struct Scenario {
  const char* name;
  Steps steps;
};

// As a number this lies far beyond the largest double, about 1.8e308, so the fields computed from
// it are expected to show 1.#J. Both texts must be defined before the table, which copies them
// while the program starts.
const QString kMillionNines(1'000'000, u'9');
// Four digits and 999996 blanks make exactly a million characters that still read as 5000. Put
// into every entry field they give 5000 * 5000 = 25000000 for the subsidy, less 60000, which is 12
// times 5000: 24940000.00.
const QString kFiveThousandAndBlanks = QStringLiteral("5000") + QString(999'996, u' ');

// The custom plan compares the typed salary with the remembered one, and the memory is not
// rounded. A bonus of 10000 leaves 50000 / 12 = 4166.666..., shown as 4166.67. On the next press
// the shown figure counts as a new salary, and the bonus becomes 60000 - 12 * 4166.67 = 9999.96.
// Rates jump at level limits in the same way: a bonus of 24000 pays 2375.00 at 10 %, but one a
// hair above it pays 3475.00 at 15 %, although both show as 24000.00.
const Scenario kScenarios[] = {
    {"wages 5000: best plan, then the first custom plan of the run",
     Steps{Type(IDC_WAGES, "5000"), Best()} +
         BestGrid({"60000.00", "3275.00", "5.46 %", "0.00", "12000.00", "1175.00", "10.00 %", "25.00", "4000.00",
                   "175.00", "10.00 %", "25.00"}) +
         CustomGrid({"60000.00", "", "", "", "", "", "", "", "", "", "", "", ""}) + Steps{Custom()} +
         CustomGrid({"60000.00", "3900.00", "6.50 %", "0.00", "0.00", "0.00", "0.00 %", "0.00", "5000.00", "325.00",
                     "15.00 %", "125.00", "625.00"})},

    {"then a bonus of 12000 gives the best plan's tax",
     Steps{Type(IDC_WAGES, "5000"), Best(), Custom(), Type(IDC_CUSTOM_BONUS, "12000"), Custom()} +
         CustomGrid({"60000.00", "3275.00", "5.46 %", "0.00", "12000.00", "1175.00", "10.00 %", "25.00", "4000.00",
                     "175.00", "10.00 %", "25.00", "0.00"})},

    {"the remembered salary has full precision, so the second press moves the bonus",
     {Type(IDC_WAGES, "5000"), Best(), Custom(), Type(IDC_CUSTOM_BONUS, "10000"), Custom(),
      Shows(IDC_CUSTOM_MONTHLY_SALARY, "4166.67"), Shows(IDC_CUSTOM_BONUS, "10000.00"), Custom(),
      Shows(IDC_CUSTOM_MONTHLY_SALARY, "4166.67"), Shows(IDC_CUSTOM_BONUS, "9999.96"),
      Shows(IDC_CUSTOM_ANNUAL_TAX, "3375.12"), Shows(IDC_EXTRA_TAX, "100.12")}},

    {"a typed copy of a best plan misses the exact sum and costs 1100.01 more",
     {Type(IDC_WAGES, "6780.08"), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "81360.96"), Shows(IDC_BEST_BONUS, "24000.00"),
      Shows(IDC_BEST_MONTHLY_SALARY, "4780.08"), Shows(IDC_BEST_ANNUAL_TAX, "5879.24"),
      Type(IDC_CUSTOM_MONTHLY_SALARY, "4780.08"), Type(IDC_CUSTOM_BONUS, "24000"), Custom(),
      Shows(IDC_CUSTOM_BONUS, "24000.00"), Shows(IDC_CUSTOM_BONUS_TAX, "3475.00"),
      Shows(IDC_CUSTOM_BONUS_RATE, "15.00 %"), Shows(IDC_CUSTOM_ANNUAL_TAX, "6979.25"),
      Shows(IDC_EXTRA_TAX, "1100.01")}},

    {"a copied whole-cent split can cost -0.00 more",
     {Type(IDC_WAGES, "2002.03"), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "24024.36"),
      Shows(IDC_BEST_MONTHLY_SALARY, "2002.03"), Shows(IDC_BEST_BONUS, "0.00"), Shows(IDC_BEST_ANNUAL_TAX, "1.32"),
      Type(IDC_CUSTOM_MONTHLY_SALARY, "2002.03"), Type(IDC_CUSTOM_BONUS, "0.00"), Custom(),
      Shows(IDC_CUSTOM_ANNUAL_TAX, "1.32"), Shows(IDC_EXTRA_TAX, "-0.00")}},

    {"with no best plan the extra tax is the whole custom tax",
     {Type(IDC_CUSTOM_ANNUAL_INCOME, "60000"), Type(IDC_CUSTOM_MONTHLY_SALARY, "5000"), Custom(),
      Shows(IDC_CUSTOM_BONUS, "0.00"), Shows(IDC_CUSTOM_ANNUAL_TAX, "3900.00"), Shows(IDC_EXTRA_TAX, "3900.00"),
      Shows(IDC_CUSTOM_ANNUAL_INCOME, "60000")}},

    {"an annual tax typed into the best plan by hand is the one compared",
     {Type(IDC_WAGES, "5000"), Best(), Type(IDC_BEST_ANNUAL_TAX, "3287"), Custom(),
      Shows(IDC_CUSTOM_ANNUAL_TAX, "3900.00"), Shows(IDC_EXTRA_TAX, "613.00"), Type(IDC_BEST_ANNUAL_TAX, "4000abc"),
      Custom(), Shows(IDC_EXTRA_TAX, "-100.00"), Shows(IDC_BEST_ANNUAL_TAX, "4000abc")}},

    {"twelve salaries above the annual income are refused and nothing changes",
     Steps{Type(IDC_WAGES, "5000"), Best(), Custom(), Type(IDC_CUSTOM_MONTHLY_SALARY, "5001"), Custom(kSplitWrong)} +
         CustomGrid({"60000.00", "3900.00", "6.50 %", "0.00", "0.00", "0.00", "0.00 %", "0.00", "5001", "325.00",
                     "15.00 %", "125.00", "625.00"}) +
         // The memory kept (5000, 0): the same salary again recomputes nothing new.
         Steps{Type(IDC_CUSTOM_MONTHLY_SALARY, "5000.00"), Type(IDC_CUSTOM_BONUS, "12000"), Custom(),
               Shows(IDC_CUSTOM_MONTHLY_SALARY, "4000.00")}},

    {"a bonus above the annual income is refused",
     {Type(IDC_CUSTOM_ANNUAL_INCOME, "60000"), Type(IDC_CUSTOM_BONUS, "60000.01"), Custom(kSplitWrong),
      Shows(IDC_CUSTOM_BONUS, "60000.01"), Shows(IDC_CUSTOM_MONTHLY_SALARY, ""), Shows(IDC_CUSTOM_ANNUAL_TAX, ""),
      Shows(IDC_EXTRA_TAX, "")}},

    {"all fields empty: the message, then zeros", Steps{Best(kInputWrong)} +
                                                      BestGrid({"0.00", "0.00", "0.00 %", "0.00", "0.00", "0.00",
                                                                "0.00 %", "0.00", "0.00", "0.00", "0.00 %", "0.00"}) +
                                                      Steps{Shows(IDC_CUSTOM_ANNUAL_INCOME, "0.00")}},

    {"deductions above the income: the message, and the negative income shown",
     {Type(IDC_WAGES, "1000"), Type(IDC_HOUSING_FUND, "2000"), Best(kInputWrong),
      Shows(IDC_BEST_ANNUAL_INCOME, "-12000.00"), Shows(IDC_CUSTOM_ANNUAL_INCOME, "-12000.00"),
      Shows(IDC_BEST_ANNUAL_TAX, "0.00"), Shows(IDC_BEST_ANNUAL_RATE, "0.00 %"),
      Shows(IDC_BEST_MONTHLY_SALARY, "0.00")}},

    // The bonus (24000, level 2) and the salary (5378.55, level 3 once the exemption is
    // off) have other rates and deductions, so no two fields of the grid can trade places
    // unseen.
    {"a best plan whose bonus and salary fall in different levels: every field in its place",
     Steps{Type(IDC_WAGES, "7355.25"), Type(IDC_CORVISH_ALLOWANCE, "300"), Type(IDC_HOUSING_FUND, "420.5"),
           Type(IDC_SOCIAL_SECURITY, "210.37"), Type(IDC_SUBSIDY_PER_MONTH, "500"), Type(IDC_SUBSIDY_MONTHS, "8.5"),
           Best()} +
         BestGrid({"88542.56", "6956.48", "7.86 %", "0.00", "24000.00", "2375.00", "10.00 %", "25.00", "5378.55",
                   "381.78", "15.00 %", "125.00"}) +
         Steps{Shows(IDC_CUSTOM_ANNUAL_INCOME, "88542.56")}},

    {"A = 24000 is all salary and no tax",
     Steps{Type(IDC_WAGES, "2000"), Best()} + BestGrid({"24000.00", "0.00", "0.00 %", "0.00", "0.00", "0.00", "0.00 %",
                                                        "0.00", "2000.00", "0.00", "0.00 %", "0.00"})},

    {"every entry item in its place: subsidy months times amount",
     {Type(IDC_WAGES, "4000"), Type(IDC_CORVISH_ALLOWANCE, "500"), Type(IDC_OFFICE_REMUNERATION, "300"),
      Type(IDC_GOVERNMENT_ALLOWANCE, "100"), Type(IDC_HOUSING_FUND, "200"), Type(IDC_SOCIAL_SECURITY, "150"),
      Type(IDC_INSURANCE, "50"), Type(IDC_COMMUNICATION_SUBSIDY, "25"), Type(IDC_DEPARTMENT_REMUNERATION, "125"),
      Type(IDC_SUBSIDY_PER_MONTH, "500"), Type(IDC_SUBSIDY_MONTHS, "8.5"), Best(),
      Shows(IDC_BEST_ANNUAL_INCOME, "57050.00"), Shows(IDC_CUSTOM_ANNUAL_INCOME, "57050.00"),
      Shows(IDC_BEST_BONUS, "6000.00"), Shows(IDC_BEST_MONTHLY_SALARY, "4254.17")}},

    {"fields the command does not compute keep their typed text",
     {Type(IDC_CUSTOM_MONTHLY_SALARY, "typed salary"), Type(IDC_EXTRA_TAX, "某某"), Type(IDC_WAGES, "5000"), Best(),
      Shows(IDC_CUSTOM_MONTHLY_SALARY, "typed salary"), Shows(IDC_EXTRA_TAX, "某某"), Shows(IDC_WAGES, "5000"), Best(),
      Shows(IDC_BEST_ANNUAL_INCOME, "60000.00"), Shows(IDC_CUSTOM_MONTHLY_SALARY, "typed salary")}},

    // What people type that is not a plain figure.
    {"blanks and a tab before the figure",
     {Type(IDC_WAGES, "\t  5000"), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "60000.00")}},
    {"a currency sign after the figure",
     {Type(IDC_WAGES, "5000元"), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "60000.00")}},
    {"thousands separators are read",
     {Type(IDC_WAGES, "5,000"), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "60000.00")}},
    {"a comma that starts no group of three ends the figure",
     {Type(IDC_WAGES, "1,23"), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "12.00"),
      Shows(IDC_BEST_MONTHLY_SALARY, "1.00")}},
    {"full-width digits are no figure",
     {Type(IDC_WAGES, "５０００"), Best(kInputWrong), Shows(IDC_BEST_ANNUAL_INCOME, "0.00")}},
    {"letters are no figure", {Type(IDC_WAGES, "abc"), Best(kInputWrong), Shows(IDC_BEST_ANNUAL_INCOME, "0.00")}},
    {"a sign alone is no figure", {Type(IDC_WAGES, "-"), Best(kInputWrong), Shows(IDC_BEST_ANNUAL_INCOME, "0.00")}},
    {"exponents, also with d",
     {Type(IDC_WAGES, "5e3"), Type(IDC_CORVISH_ALLOWANCE, "0.5d1"), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "60060.00")}},
    {"an exponent letter without digits ends the figure",
     {Type(IDC_WAGES, "5000e"), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "60000.00")}},
    {"beyond the double range",
     {Type(IDC_WAGES, "1e400"), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "1.#J"), Shows(IDC_BEST_MONTHLY_SALARY, "1.#J"),
      Shows(IDC_BEST_BONUS, "720000.00"), Shows(IDC_BEST_ANNUAL_TAX, "1.#J"), Shows(IDC_BEST_ANNUAL_RATE, "-1.#J %")}},
    {"a million digits pasted", {Paste(IDC_WAGES, kMillionNines), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "1.#J")}},
    {"a million characters pasted into every entry field",
     {Paste(IDC_WAGES, kFiveThousandAndBlanks), Paste(IDC_CORVISH_ALLOWANCE, kFiveThousandAndBlanks),
      Paste(IDC_OFFICE_REMUNERATION, kFiveThousandAndBlanks), Paste(IDC_GOVERNMENT_ALLOWANCE, kFiveThousandAndBlanks),
      Paste(IDC_HOUSING_FUND, kFiveThousandAndBlanks), Paste(IDC_SOCIAL_SECURITY, kFiveThousandAndBlanks),
      Paste(IDC_INSURANCE, kFiveThousandAndBlanks), Paste(IDC_COMMUNICATION_SUBSIDY, kFiveThousandAndBlanks),
      Paste(IDC_DEPARTMENT_REMUNERATION, kFiveThousandAndBlanks), Paste(IDC_SUBSIDY_PER_MONTH, kFiveThousandAndBlanks),
      Paste(IDC_SUBSIDY_MONTHS, kFiveThousandAndBlanks), Best(), Shows(IDC_BEST_ANNUAL_INCOME, "24940000.00"),
      Shows(IDC_BEST_MONTHLY_SALARY, "2018333.33"), Shows(IDC_BEST_ANNUAL_TAX, "10916325.00")}},
    {"a million characters pasted into the custom fields",
     {Paste(IDC_CUSTOM_ANNUAL_INCOME, kMillionNines), Paste(IDC_CUSTOM_MONTHLY_SALARY, kFiveThousandAndBlanks),
      Paste(IDC_CUSTOM_BONUS, kMillionNines), Custom(), Shows(IDC_CUSTOM_MONTHLY_SALARY, "5000.00"),
      Shows(IDC_CUSTOM_BONUS, "1.#J"), Shows(IDC_CUSTOM_BONUS_TAX, "1.#J"), Shows(IDC_CUSTOM_ANNUAL_TAX, "1.#J"),
      Type(IDC_CUSTOM_ANNUAL_INCOME, "60000"), Paste(IDC_CUSTOM_BONUS, kMillionNines), Custom(kSplitWrong),
      Shows(IDC_CUSTOM_ANNUAL_TAX, "1.#J")}},
};

// Presses one of the calculate buttons and checks the box it answers with. A failed check returns
// from this function only, so the caller has to ask whether the test has failed before it goes on.
void Press(QWidget* window, int button, const char* expectedBox, bool byKeyboard) {
  // Must be in place before the press, since a message box opens and is answered while the press
  // is still running.
  MessageBoxAnswer answer;
  if (byKeyboard) {
    // Enter works a button only when that button has the focus, so the focus is moved there first,
    // as Tab would.
    Button(window, button)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button(window, button), Qt::Key_Return);
  } else {
    Click(Button(window, button));
  }
  if (!expectedBox) {
    // The empty list is tested again for the message, so that seen[0] is not read when there is no
    // box.
    QVERIFY2(answer.seen.empty(), answer.seen.empty() ? "" : qPrintable(answer.seen[0].text));
    return;
  }
  // Exactly one box: a second one after the first is a failure as well, and the checks below may
  // then use seen[0].
  QCOMPARE(answer.seen.size(), std::size_t(1));
  const SeenBox& box = answer.seen[0];
  QCOMPARE(box.text, QString::fromUtf8(expectedBox));
  QCOMPARE(box.caption, QString::fromUtf8(AfxGetAppName()));
  QCOMPARE(box.icon, QMessageBox::NoIcon);
  QCOMPARE(box.buttons, QStringList{QStringLiteral("确定")});
  QCOMPARE(box.owner, window);
}

}  // namespace

class CommandsTest : public WindowTest {
  Q_OBJECT

 private slots:
  // The row carries only the index into the table; the steps themselves are looked up when the
  // test runs.
  void scenario_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < std::size(kScenarios); ++i) QTest::newRow(kScenarios[i].name) << int(i);
  }
  void scenario() {
    QFETCH(int, index);
    // Every scenario gets its own memory, so its outcome does not depend on the ones before it. It
    // is declared before the window that uses it and so outlives it.
    CustomPlanMemory memory;  // a fresh run
    CPayPlanDlg dlg(memory);
    RunModal(dlg, [index](QWidget* window) {
      // Each scenario begins with the mouse and changes over after every command, so a scenario
      // with two commands goes through both ways of pressing.
      bool byKeyboard = false;
      for (const Step& step : kScenarios[index].steps) {
        switch (step.kind) {
          case Step::Type:
            TypeInto(Edit(window, step.id), step.text);
            break;
          case Step::Paste:
            // The text takes the real way through the clipboard. Ctrl+A selects what the field
            // holds, so the paste replaces it instead of adding to it.
            QApplication::clipboard()->setText(step.text);
            Edit(window, step.id)->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(Edit(window, step.id), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Edit(window, step.id), Qt::Key_V, Qt::ControlModifier);
            // Compares the lengths to show that nothing was cut off; otherwise a shortened text of
            // a million characters could still give the expected figures.
            QCOMPARE(Text(window, step.id).size(), step.text.size());
            break;
          case Step::Best:
          case Step::Custom: {
            // Before and after: the entry fields as typed, the hidden fields hidden.
            std::map<int, QString> entries;
            // These eleven fields are the command's input and must read the same afterwards.
            // "1,23" is calculated as 1, for example, but the field has to go on showing "1,23".
            for (int id : {IDC_WAGES, IDC_CORVISH_ALLOWANCE, IDC_OFFICE_REMUNERATION, IDC_GOVERNMENT_ALLOWANCE,
                           IDC_HOUSING_FUND, IDC_SOCIAL_SECURITY, IDC_COMMUNICATION_SUBSIDY,
                           IDC_DEPARTMENT_REMUNERATION, IDC_SUBSIDY_PER_MONTH, IDC_SUBSIDY_MONTHS, IDC_INSURANCE})
              entries[id] = Text(window, id);
            Press(window, step.kind == Step::Best ? IDC_CALC_BEST : IDC_CALC_CUSTOM, step.box, byKeyboard);
            byKeyboard = !byKeyboard;  // mouse and keyboard by turns
            // Stops the scenario after a failed press, since the following steps would report only
            // consequences of it.
            if (QTest::currentTestFailed()) return;
            for (const auto& [id, text] : entries) QCOMPARE(Text(window, id), text);
            // isHidden asks whether the field itself was hidden, whatever the state of the window
            // around it, so the check means the same at any moment.
            for (int id : kHiddenFields) QVERIFY(Control(window, id)->isHidden());
            break;
          }
          case Step::Shows:
            // Texts are compared exactly as shown, so "-0.00" is not "0.00" and "60000" is not
            // "60000.00". The message cuts the shown text to 40 characters because a field may
            // hold a million. Both texts are passed to one arg() call, so a percent sign in the
            // first is not taken for a place marker.
            QVERIFY2(Text(window, step.id) == step.text,
                     qPrintable(QStringLiteral("field %1 shows \"%2\", not \"%3\"")
                                    .arg(step.id).arg(Text(window, step.id).left(40), step.text)));
            break;
        }
      }
    });
  }

  // The memory starts at values other than zero so that a reset to (0, 0) would be noticed.
  void theBestPlanNeverTouchesTheCustomPlansMemory() {
    CustomPlanMemory memory{4000, 12000};
    CPayPlanDlg dlg(memory);
    RunModal(dlg, [](QWidget* window) {
      TypeInto(Edit(window, IDC_WAGES), QStringLiteral("5000"));
      Click(Button(window, IDC_CALC_BEST));
    });
    // Read from the caller's own object after the window has closed, so a change made on closing
    // would show up too.
    QCOMPARE(memory.monthly, 4000.0);
    QCOMPARE(memory.bonus, 12000.0);
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
