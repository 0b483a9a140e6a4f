// The application object as the platform runs it: InitInstance runs the calculator
// window to its end and returns false, and the custom plan's memory is the
// application object's own, (0, 0) at start and kept from one window to the next.
#include <QApplication>
#include <QTest>

#include "app/payplan_app.h"
#include "platform/qt/qt_bridge.h"
#include "resources/resource.h"
#include "tests/window/harness.h"

namespace {

// Runs InitInstance once: types a custom plan into its window, presses 计算 and
// returns the salary and bonus the window then shows.
QStringList RunOneWindow(const char* monthly, const char* bonus) {
  QStringList shown;
  WhenReady([] { return WidgetOf(AfxGetApp()->m_pMainWnd); },
            [&](QWidget* window) {
              TypeInto(Edit(window, IDC_CUSTOM_ANNUAL_INCOME), QStringLiteral("60000"));
              TypeInto(Edit(window, IDC_CUSTOM_MONTHLY_SALARY), QString::fromLatin1(monthly));
              TypeInto(Edit(window, IDC_CUSTOM_BONUS), QString::fromLatin1(bonus));
              Click(Button(window, IDC_CALC_CUSTOM));
              shown << Text(window, IDC_CUSTOM_MONTHLY_SALARY) << Text(window, IDC_CUSTOM_BONUS);
              QTest::keyClick(window, Qt::Key_Escape);
            });
  const BOOL goOn = AfxGetApp()->InitInstance();
  CancelPendingWaits();
  if (goOn) shown << QStringLiteral("InitInstance returned true");
  if (AfxGetApp()->m_pMainWnd) shown << QStringLiteral("main window left set");
  return shown;
}

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { AfxWinInit(); }

  void theCustomPlansMemoryLastsTheWholeRun() {
    // First window: both fields empty equal the memory's (0, 0) and the salary is 0,
    // so the salary takes the whole income. A memory not at (0, 0) would keep the
    // typed salary 0 and give the bonus everything.
    QCOMPARE(RunOneWindow("", ""), (QStringList{"5000.00", "0.00"}));
    // Second window: the salary 5000 is the remembered one, so the typed bonus stays
    // and the salary follows. A fresh memory would take 5000 as changed and leave
    // the bonus at 0.
    QCOMPARE(RunOneWindow("5000", "12000"), (QStringList{"4000.00", "12000.00"}));
  }
};

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
