// The cases shared with the batch planner, typed into the real window: each in a
// fresh window, the best plan's button, then the custom plan's once. The texts
// the window shows are the ones the batch planner writes for the same entries.
#include <QTest>

#include "tests/shared/plan_cases.h"
#include "tests/window/window_test.h"
#include "ui/payplan_dlg.h"

namespace {

using namespace plan_cases;

void Press(QWidget* window, int button, const char* expectedBox) {
  MessageBoxAnswer answer;
  Click(Button(window, button));
  if (!expectedBox) {
    QVERIFY2(answer.seen.empty(), answer.seen.empty() ? "" : qPrintable(answer.seen[0].text));
    return;
  }
  QCOMPARE(answer.seen.size(), std::size_t(1));
  QCOMPARE(answer.seen[0].text, QString::fromUtf8(expectedBox));
}

}  // namespace

class PlanCasesTest : public WindowTest {
  Q_OBJECT

 private slots:
  void planCase_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < std::size(kPlanCases); ++i) QTest::newRow(kPlanCases[i].name) << int(i);
  }
  void planCase() {
    QFETCH(int, index);
    const PlanCase& c = kPlanCases[index];
    CustomPlanMemory memory;  // a fresh window
    CPayPlanDlg dlg(memory);
    RunModal(dlg, [&c](QWidget* window) {
      for (std::size_t i = 0; i < kEntryControls.size(); ++i)
        TypeInto(Edit(window, kEntryControls[i]), QString::fromUtf8(c.entries[i]));
      Press(window, IDC_CALC_BEST, c.firstBox);
      if (QTest::currentTestFailed()) return;
      for (std::size_t i = 0; i < kBestControls.size(); ++i)
        QCOMPARE(Text(window, kBestControls[i]), QString::fromUtf8(c.best[i]));
      if (!c.customMonthly) {
        for (int id : kPlanControls) QCOMPARE(Text(window, id), QString());
        return;
      }
      TypeInto(Edit(window, IDC_CUSTOM_MONTHLY_SALARY), QString::fromUtf8(c.customMonthly));
      TypeInto(Edit(window, IDC_CUSTOM_BONUS), QString::fromUtf8(c.customBonus));
      Press(window, IDC_CALC_CUSTOM, c.secondBox);
      if (QTest::currentTestFailed()) return;
      for (std::size_t i = 0; i < kPlanControls.size(); ++i) {
        // A refused split leaves the two typed fields as typed and the rest empty.
        QString expected = QString::fromUtf8(c.plan[i]);
        if (c.secondBox && kPlanControls[i] == IDC_CUSTOM_MONTHLY_SALARY) expected = QString::fromUtf8(c.customMonthly);
        if (c.secondBox && kPlanControls[i] == IDC_CUSTOM_BONUS) expected = QString::fromUtf8(c.customBonus);
        QCOMPARE(Text(window, kPlanControls[i]), expected);
      }
    });
  }
};

QTEST_MAIN(PlanCasesTest)
#include "plan_cases_test.moc"
