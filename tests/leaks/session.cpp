// One whole session of the program, for the leak and memory-error check: start,
// best plan, custom plan, the About box, the notes, F1, and Esc.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <cstdio>

#include "app/payplan_app.h"
#include "resources/resource.h"
#include "platform/qt/qt_bridge.h"
#include "tests/window/harness.h"

// Drives the calculator window through Qt test events and counts six checks in one shared counter,
// which becomes the exit status. The script is handed to WhenReady before InitInstance is called,
// and the counter is read after that call returns, so the session has to run inside it. The last
// Esc goes to the calculator itself and ends the session.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  AfxWinInit();

  int steps = 0;
  WhenReady([] { return WidgetOf(AfxGetApp()->m_pMainWnd); },
            [&steps](QWidget* window) {
              TypeInto(Edit(window, IDC_WAGES), QStringLiteral("5000"));
              Click(Button(window, IDC_CALC_BEST));
              // 3275.00 is twelve salaries of 4000 taxed 175 each, 2100, plus 1175 on a bonus of
              // 12000.
              steps += Text(window, IDC_BEST_ANNUAL_TAX) == QStringLiteral("3275.00");
              TypeInto(Edit(window, IDC_CUSTOM_BONUS), QStringLiteral("12000"));
              Click(Button(window, IDC_CALC_CUSTOM));
              steps += Text(window, IDC_EXTRA_TAX).size() > 0;
              {
                // Each block has its own answer object, so the count of exactly one covers only
                // the box raised within that block.
                MessageBoxAnswer answer;
                TypeInto(Edit(window, IDC_WAGES), QString());
                Click(Button(window, IDC_CALC_BEST));  // the wrong-input message
                steps += answer.seen.size() == 1;
              }
              {
                MessageBoxAnswer answer;
                Click(Button(window, IDC_CALC_NOTES));
                steps += answer.seen.size() == 1;
              }
              {
                MessageBoxAnswer answer;
                QTest::keyClick(Edit(window, IDC_WAGES), Qt::Key_F1);
                steps += answer.seen.size() == 1;
              }
              // Both waits are set up before Alt+Space is sent, so they are in place when the menu
              // and then the box appear. The calculator may itself be the active modal widget,
              // hence the comparison with window.
              WhenReady([window]() -> QWidget* {
                          QWidget* modal = QApplication::activeModalWidget();
                          return modal != window ? modal : nullptr;
                        },
                        [&steps](QWidget* about) {
                          steps += about->windowTitle() == QStringLiteral("关于 Talvesk");
                          QTest::keyClick(about, Qt::Key_Escape);
                        });
              // The last entry of the system menu, the About box.
              WhenReady([] { return QApplication::activePopupWidget(); },
                        [](QWidget* popup) {
                          auto* menu = static_cast<QMenu*>(popup);
                          // actionGeometry is in the menu's own coordinates, which is what
                          // mouseClick expects, so the centre needs no mapping.
                          const QRect about = menu->actionGeometry(menu->actions().last());
                          QTest::mouseClick(menu, Qt::LeftButton, {}, about.center());
                        });
              QTest::keyClick(Edit(window, IDC_WAGES), Qt::Key_Space, Qt::AltModifier);
              QTest::keyClick(Edit(window, IDC_WAGES), Qt::Key_Escape);
            });
  AfxGetApp()->InitInstance();
  std::printf("%d of 6 steps seen\n", steps);
  return steps == 6 ? 0 : 1;
}
