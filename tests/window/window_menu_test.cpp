// The calculator window's own menu, by every way a desktop user knows: a right click
// anywhere that is not an edit, the Menu key and Shift+F10 from any control, and
// Alt+Space; its entries with their access keys, which work while it is open. An
// edit keeps its own context menu, in Chinese.
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "tests/window/window_test.h"
#include "ui/payplan_dlg.h"

namespace {

// The entries of a menu as the user reads them: texts with their access-key marks,
// the shortcut shown beside an entry after a tab, "-" for a separator.
QStringList EntriesOf(const QMenu* menu) {
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    QString entry = action->isSeparator() ? QStringLiteral("-") : action->text();
    if (!action->shortcut().isEmpty() && action->isShortcutVisibleInContextMenu())
      entry += '\t' + action->shortcut().toString(QKeySequence::NativeText);
    entries << entry;
  }
  return entries;
}

const QStringList kWindowMenu{QStringLiteral("移动(&M)"), QStringLiteral("关闭(&C)\tAlt+F4"), QStringLiteral("-"),
                              QStringLiteral("关于 Talvesk")};

// A right click as the window system reports it, on `target` at its centre; the
// event goes on to the parents of a control that does not want it.
void RightClick(QWidget* target) {
  const QPoint centre = target->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
  QApplication::sendEvent(target, &event);
}

QWidget* LabelWithText(QWidget* window, const QString& text) {
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->text() == text) return label;
  return nullptr;
}

QWidget* GroupWithTitle(QWidget* window, const QString& title) {
  for (QGroupBox* group : window->findChildren<QGroupBox*>())
    if (group->title() == title) return group;
  return nullptr;
}

}  // namespace

class WindowMenuTest : public WindowTest {
  Q_OBJECT

 private slots:
  void everyWayInOpensTheWindowsMenu_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"Alt+Space in an edit", "Menu key in an edit", "Shift+F10 in an edit",
                            "Shift+F10 on a button", "Menu key on a button", "right click on a label",
                            "right click on the red hint", "right click on a group box", "right click on a button",
                            "right click on the background"})
      QTest::newRow(way) << QString::fromLatin1(way);
  }
  void everyWayInOpensTheWindowsMenu() {
    QFETCH(QString, way);
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [&way](QWidget* window) {
      QStringList entries;
      QWidget* menuOwner = nullptr;
      WhenReady(OpenMenu, [&](QWidget* popup) {
        entries = EntriesOf(static_cast<QMenu*>(popup));
        menuOwner = popup->parentWidget();
        popup->close();
      });
      QLineEdit* edit = Edit(window, IDC_WAGES);
      QPushButton* button = Button(window, IDC_CALC_BEST);
      if (way.endsWith("on a button")) button->setFocus();
      QWidget* focused = way.endsWith("on a button") ? static_cast<QWidget*>(button) : edit;
      if (way.startsWith("Alt+Space")) QTest::keyClick(focused, Qt::Key_Space, Qt::AltModifier);
      if (way.startsWith("Menu key")) QTest::keyClick(focused, Qt::Key_Menu);
      if (way.startsWith("Shift+F10")) QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
      if (way == "right click on a label") RightClick(LabelWithText(window, QStringLiteral("年终奖")));
      if (way == "right click on the red hint") RightClick(Control(window, IDC_HINT));
      if (way == "right click on a group box") RightClick(GroupWithTitle(window, QStringLiteral("自定义分配方案")));
      if (way == "right click on a button") RightClick(button);
      if (way == "right click on the background") {
        const QPoint background(600, 10);  // above the group boxes, right of the title
        QContextMenuEvent event(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
        QApplication::sendEvent(window, &event);
      }
      QCOMPARE(entries, kWindowMenu);
      QCOMPARE(menuOwner, window);
      QVERIFY(window->isVisible());
    });
  }

  // The Menu key reaches the focused edit also as a context-menu request from the
  // keyboard (as X11 sends it): that opens no menu of the edit's own.
  void theMenuKeysRequestOpensNoEditMenu() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      bool opened = false;
      const QPointer<QTimer> waiting = WhenReady(OpenMenu, [&opened](QWidget* popup) {
        opened = true;
        popup->close();
      });
      QLineEdit* edit = Edit(window, IDC_WAGES);
      const QPoint at = edit->rect().center();
      QContextMenuEvent event(QContextMenuEvent::Keyboard, at, edit->mapToGlobal(at));
      QApplication::sendEvent(edit, &event);
      QTest::qWait(100);
      delete waiting.data();
      QVERIFY(!opened);
    });
  }

  void accessKeysWorkWhileTheMenuIsOpen() {
    CPayPlanDlg dlg(customPlanMemory);
    bool menuShown = false;
    const int result = RunModal(dlg, [&menuShown](QWidget* window) {
      WhenReady(OpenMenu, [&menuShown](QWidget* popup) {
        menuShown = true;
        QTest::keyClick(popup, Qt::Key_C);  // 关闭(&C)
        if (popup->isVisible()) popup->close();  // the letter did nothing
      });
      QTest::keyClick(Edit(window, IDC_WAGES), Qt::Key_F10, Qt::ShiftModifier);
      QVERIFY(!window->isVisible());
    });
    QVERIFY(menuShown);
    QCOMPARE(result, IDCANCEL);
  }

  // An edit's own menu (undo, cut, copy, paste ...) is Qt's, and Chinese only when
  // Qt's Chinese translation is loaded.
  void anEditKeepsItsOwnMenuInChinese() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      QStringList entries;
      WhenReady(OpenMenu, [&entries](QWidget* popup) {
        entries = EntriesOf(static_cast<QMenu*>(popup));
        popup->close();
      });
      QLineEdit* edit = Edit(window, IDC_WAGES);
      TypeInto(edit, QStringLiteral("5000"));
      RightClick(edit);
      QTRY_VERIFY_WITH_TIMEOUT(!entries.isEmpty(), kPatience);  // the edit's menu pops up without a loop of its own
      QVERIFY2(entries != kWindowMenu, qPrintable(entries.join('|')));
      for (const char* entry : {"撤消(&U)", "剪切(&T)", "复制(&C)", "粘贴(&P)"})
        QVERIFY2(entries.filter(QString::fromUtf8(entry)).size() == 1, qPrintable(entries.join('|')));
    });
  }
};

QTEST_MAIN(WindowMenuTest)
#include "window_menu_test.moc"
