// The calculator window and the About box as a user meets them: layout and texts,
// focus and keys, colours, the notes, the system menu, the About box and F1.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/qt_bridge.h"
#include "tests/shared/calculator_window_cases.h"
#include "tests/window/window_test.h"
#include "ui/payplan_dlg.h"

namespace {

// The layout, the tab order and the notes, as every platform's window must show them.
using window_cases::Expected;
using window_cases::kTabOrder;
// The unconverted bytes. Tests compare a box's source with them directly, and calculationNotes
// derives the displayed text from them.
const QByteArray kNotes(window_cases::kNotes);

// The names have to match the kind strings of the layout rows. None of the four classes derives
// from another, so the order of the casts does not matter.
const char* KindOf(QWidget* widget) {
  if (qobject_cast<QLineEdit*>(widget)) return "edit";
  if (qobject_cast<QPushButton*>(widget)) return "button";
  if (qobject_cast<QGroupBox*>(widget)) return "group";
  if (qobject_cast<QLabel*>(widget)) return "label";
  return "other";
}

// Asks the application, not a given window, so focus that has strayed to another window shows up
// as a wrong id.
int FocusedId() {
  QWidget* focus = QApplication::focusWidget();
  return ControlIdOf(focus);
}

// Opens the window's system menu with the keyboard and chooses the entry `text`,
// recording every entry's text on the way.
QStringList ChooseFromSystemMenu(QWidget* window, const QString& text) {
  QStringList entries;
  // Armed before the key press, since the menu is handled while that press is being processed.
  // entries is returned right afterwards, so it is complete only because the menu has closed by
  // then.
  WhenReady(OpenMenu, [&entries, text](QWidget* popup) {
    auto* menu = static_cast<QMenu*>(popup);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
      if (action->text() == text) chosen = action;
    }
    // Clicks at the entry's place so that the choice passes through the menu's own mouse handling.
    // Without a match the menu is closed, or it would stay open over the window.
    if (chosen)
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    else
      menu->close();
  });
  // A key click needs a widget to go to, so the window stands in when nothing has the focus.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Space, Qt::AltModifier);
  return entries;
}

}  // namespace

// Each window test builds its own dialog, and RunModal calls the lambda while that dialog is open.
// A failed QCOMPARE or QVERIFY returns only from the lambda it stands in, so results needed later
// are carried out in locals. Qt Test calls a _data slot first to fill the rows for the slot of the
// same name.
class CalculatorWindowTest : public WindowTest {
  Q_OBJECT

 private slots:
  void baseUnitsOfTheDialogFont() {
    const QFont font = DialogFont("宋体", 12);
    // Another family has other metrics, so the test is skipped there, not failed. startsWith also
    // accepts names with a suffix, such as AR PL UMing CN.
    if (!font.family().startsWith(QLatin1String("AR PL UMing")))
      QSKIP("the layout's pixel sizes are those of AR PL UMing (fonts-arphic-uming)");
    const DialogUnits units = DialogUnits::Of(font);
    // By the usual dialog unit rule, a quarter of the x base and an eighth of the y base, bases 8
    // and 16 make each unit 2 pixels: 524 x 291 units come to 1048 x 582 pixels.
    QCOMPARE(units.baseX, 8);
    QCOMPARE(units.baseY, 16);
  }

  // windowOpensCentredWithEveryControlInPlace takes its expected rows from the template itself, so
  // a changed template would alter both sides there. This test holds the template against fixed
  // rows, without opening a window.
  void theTemplateHoldsThePinnedControls() {
    const std::vector<Expected> layout = window_cases::TemplateLayout(IDD_PAYPLAN_DIALOG);
    // The loop below only proves that each pinned row exists; the count is what notices an added
    // control.
    QCOMPARE(layout.size(), window_cases::kCalculatorControlCount);
    for (const Expected& pinned : window_cases::kPinnedControls) {
      const bool found = std::ranges::any_of(layout, [&pinned](const Expected& row) {
        // Wrapping one side in a QByteArray makes == compare characters; two plain char pointers
        // would be compared by address.
        return QByteArray(row.kind) == pinned.kind && row.id == pinned.id && QByteArray(row.text) == pinned.text &&
               row.x == pinned.x && row.y == pinned.y && row.cx == pinned.cx && row.cy == pinned.cy;
      });
      QVERIFY2(found, qPrintable(QStringLiteral("%1 %2 \"%3\" at (%4, %5)")
                                     .arg(pinned.kind).arg(pinned.id).arg(QString::fromUtf8(pinned.text))
                                     .arg(pinned.x).arg(pinned.y)));
    }
  }

  void windowOpensCentredWithEveryControlInPlace() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      QCOMPARE(window->windowTitle(), QStringLiteral("Talvesk"));
      const DialogUnits units = DialogUnits::Of(window->font());
      QCOMPARE(window->size(), units.Map(0, 0, 524, 291).size());
      const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
      const QRect frame = window->frameGeometry();
      QVERIFY(work.contains(frame));
      // QRect::center() rounds to whole pixels, so a centred frame may still differ by one.
      QVERIFY(std::abs(frame.center().x() - work.center().x()) <= 1);
      QVERIFY(std::abs(frame.center().y() - work.center().y()) <= 1);

      // Each layout row takes one widget out of this list. Two rows therefore cannot claim the
      // same widget, and whatever remains at the end is a control the template does not have.
      QList<QWidget*> unmatched = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      // A menu can be a direct child of the window without being a control of the template.
      unmatched.removeIf([](QWidget* w) { return qobject_cast<QMenu*>(w) != nullptr; });
      for (const Expected& row : window_cases::TemplateLayout(IDD_PAYPLAN_DIALOG)) {
        const QRect rect = units.Map(row.x, row.y, row.cx, row.cy);
        QWidget* found = nullptr;
        for (QWidget* widget : unmatched)
          if (widget->geometry() == rect && WidgetText(widget) == QString::fromUtf8(row.text) &&
              ControlIdOf(widget) == row.id)
            found = widget;
        QVERIFY2(found, qPrintable(QStringLiteral("%1 %2 \"%3\" at (%4, %5)")
                                       .arg(row.kind).arg(row.id).arg(QString::fromUtf8(row.text)).arg(row.x).arg(row.y)));
        QCOMPARE(KindOf(found), row.kind);
        // Hidden fields are real children at their template places, so they must be found like the
        // others and differ only in visibility.
        QCOMPARE(found->isVisible(), !IsHiddenField(row.id));
        if (auto* edit = qobject_cast<QLineEdit*>(found)) {
          QVERIFY(edit->hasFrame());
          // QLineEdit's default limit is 32767 characters, so the field must have had its limit
          // raised explicitly.
          QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
          QVERIFY(!edit->isReadOnly());
        }
        unmatched.removeOne(found);
      }
      QVERIFY2(unmatched.isEmpty(), "a control that the layout does not list");
    });
  }

  void opensEmptyWithTheFocusOnWages() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      QCOMPARE(FocusedId(), IDC_WAGES);
      // The search is recursive and includes the hidden fields, so those must start empty too.
      for (QLineEdit* edit : window->findChildren<QLineEdit*>()) QCOMPARE(edit->text(), QString());
      QVERIFY(!window->windowIcon().isNull());
    });
  }

  void tabFollowsTheTemplateOrder() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      // Starts with the stop that has the focus on opening, so n Tabs give n + 1 ids. With stops
      // A, B, C, forward becomes A B C A.
      QList<int> forward{FocusedId()}, backward;
      for (std::size_t i = 0; i < std::size(kTabOrder); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << FocusedId();
      }
      for (std::size_t i = 0; i < std::size(kTabOrder); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // The Tabs ended on the first stop, so going back visits C, B, A; prepending turns that
        // into A B C, which can be compared with the same expected list.
        backward.prepend(FocusedId());
      }
      QList<int> expected(std::begin(kTabOrder), std::end(kTabOrder));
      QCOMPARE(forward.mid(0, expected.size()), expected);
      QCOMPARE(forward.last(), IDC_WAGES);  // round again
      QCOMPARE(backward, expected);
      Q_UNUSED(window);
    });
  }

  void enterInAFieldLeavesTheWindowOpen_data() {
    QTest::addColumn<int>("field");
    QTest::newRow("wages") << int(IDC_WAGES);
    QTest::newRow("best annual tax") << int(IDC_BEST_ANNUAL_TAX);
    QTest::newRow("extra tax") << int(IDC_EXTRA_TAX);
  }
  // Enter must neither close the window, nor move the focus, nor run a command. The text is
  // deliberately not a number, so a command that rewrote the field as an amount would show.
  void enterInAFieldLeavesTheWindowOpen() {
    QFETCH(int, field);
    CPayPlanDlg dlg(customPlanMemory);
    const int result = RunModal(dlg, [field](QWidget* window) {
      TypeInto(Edit(window, field), QStringLiteral("12ab"));
      QTest::keyClick(Edit(window, field), Qt::Key_Return);
      // The keypad's Enter is a separate key code in Qt and needs its own press.
      QTest::keyClick(Edit(window, field), Qt::Key_Enter, Qt::KeypadModifier);
      QVERIFY(window->isVisible());
      QCOMPARE(Text(window, field), QStringLiteral("12ab"));
      QCOMPARE(FocusedId(), field);
    });
    QCOMPARE(result, IDCANCEL);  // ended by the harness's Esc
  }

  void aFocusedButtonAnswersEnterAndSpace_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void aFocusedButtonAnswersEnterAndSpace() {
    QFETCH(int, key);
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [key](QWidget* window) {
      QPushButton* notes = Button(window, IDC_CALC_NOTES);
      notes->setFocus(Qt::TabFocusReason);
      // Must exist before the key press: the message box is modal, so keyClick returns only once
      // something has answered it.
      MessageBoxAnswer answer;
      QTest::keyClick(notes, Qt::Key(key));
      QCOMPARE(answer.seen.size(), std::size_t(1));
      QCOMPARE(answer.seen[0].source, kNotes);
      QVERIFY(window->isVisible());
    });
  }

  void waysToCloseTheWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Alt+F4") << "Alt+F4";
    QTest::newRow("close button") << "close button";
    QTest::newRow("system menu") << "system menu";
  }
  void waysToCloseTheWindow() {
    QFETCH(QString, how);
    CPayPlanDlg dlg(customPlanMemory);
    bool closed = false;
    // The row names select the action. A row without a branch here would do nothing and fail on
    // closed.
    const int result = RunModal(dlg, [&](QWidget* window) {
      if (how == "Esc") QTest::keyClick(Edit(window, IDC_WAGES), Qt::Key_Escape);
      if (how == "Alt+F4") QTest::keyClick(Edit(window, IDC_WAGES), Qt::Key_F4, Qt::AltModifier);
      if (how == "close button") window->close();
      if (how == "system menu") ChooseFromSystemMenu(window, QStringLiteral("关闭(&C)"));
      // Read before the lambda ends, because the harness then presses Esc itself. The IDCANCEL
      // result alone would not show whether the tested way closed the window.
      closed = !window->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(result, IDCANCEL);
  }

  void calculationNotes() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      MessageBoxAnswer answer;
      Click(Button(window, IDC_CALC_NOTES));
      QCOMPARE(answer.seen.size(), std::size_t(1));
      const SeenBox& box = answer.seen[0];
      // For the displayed text the pair has to be replaced first: "\n\rA\rB" becomes "\nA\nB",
      // while replacing '\r' first would give two line breaks before A.
      QCOMPARE(box.source, kNotes);
      // Shown: an empty first line, then the three lines, blanks kept.
      QCOMPARE(box.text, QString::fromUtf8(QByteArray(kNotes).replace("\n\r", "\n").replace('\r', '\n')));
      QCOMPARE(box.caption, QCoreApplication::applicationFilePath().section('/', -1));
      QCOMPARE(box.icon, QMessageBox::NoIcon);
      QCOMPARE(box.buttons, QStringList{QStringLiteral("确定")});
      QCOMPARE(box.owner, window);
    });
  }

  void systemMenuOpensTheAboutBox_data() {
    QTest::addColumn<bool>("rightClick");
    QTest::newRow("Alt+Space") << false;
    QTest::newRow("right click on the background") << true;
  }
  void systemMenuOpensTheAboutBox() {
    QFETCH(bool, rightClick);
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [rightClick](QWidget* window) {
      TypeInto(Edit(window, IDC_WAGES), QStringLiteral("5000"));
      TypeInto(Edit(window, IDC_BEST_ANNUAL_TAX), QStringLiteral("typed"));

      // Filled while the About box is open and compared after it has closed. A failed check inside
      // the handler would return before the click on OK and leave the box open.
      QStringList aboutTexts;
      QString aboutCaption;
      bool okIsDefault = false;
      QSize iconSize;
      QWidget* aboutOwner = nullptr;
      WhenReady(ModalOver(window),
                [&](QWidget* about) {
                  aboutCaption = about->windowTitle();
                  aboutOwner = about->parentWidget();
                  for (QLabel* label : about->findChildren<QLabel*>()) {
                    // The label with a picture is the icon and adds no text, so aboutTexts holds
                    // only the caption line until the button's text follows it.
                    if (!label->pixmap().isNull()) iconSize = label->pixmap().size();
                    else aboutTexts << label->text();
                  }
                  QPushButton* ok = about->findChild<QPushButton*>();
                  // The box is shown before its first tab stop takes the focus: under
                  // load the check may run between the two.
                  okIsDefault = ok->isDefault() &&
                                QTest::qWaitFor([ok] { return QApplication::focusWidget() == ok; }, kPatience);
                  aboutTexts << ok->text();
                  Click(ok);
                });

      QStringList entries;
      if (rightClick) {
        WhenReady(OpenMenu, [&entries](QWidget* popup) {
          auto* menu = static_cast<QMenu*>(popup);
          for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
          // Takes the last entry by position; the comparison of entries below confirms that this
          // is the About entry.
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().last()).center());
        });
        const QPoint background(600, 10);  // above the group boxes, right of the title
        QContextMenuEvent event(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and entries is filled when the call returns.
        QApplication::sendEvent(window, &event);
      } else {
        entries = ChooseFromSystemMenu(window, QStringLiteral("关于 Talvesk"));
      }

      // Action texts keep the ampersand that marks the access key, and separators were recorded as
      // a dash.
      QCOMPARE(entries, (QStringList{"移动(&M)", "关闭(&C)", "-", "关于 Talvesk"}));
      QCOMPARE(aboutCaption, QStringLiteral("关于 Talvesk"));
      QCOMPARE(aboutTexts, (QStringList{"Talvesk 1.0 版", "确定"}));
      QCOMPARE(iconSize, QSize(32, 32));
      QVERIFY(okIsDefault);
      QCOMPARE(aboutOwner, window);
      // Back in the window, nothing changed.
      QVERIFY(window->isVisible());
      QCOMPARE(Text(window, IDC_WAGES), QStringLiteral("5000"));
      QCOMPARE(Text(window, IDC_BEST_ANNUAL_TAX), QStringLiteral("typed"));
    });
  }

  void f1AsksForHelpAndReportsTheFailure() {
    CPayPlanDlg dlg(customPlanMemory);
    std::vector<SeenBox> boxes;
    RunModal(dlg, [&boxes](QWidget* window) {
      {
        // The inner block ends this answer before the About box handler creates its own, so the
        // two do not overlap. The boxes are copied out first because seen goes with it.
        MessageBoxAnswer answer;
        QTest::keyClick(Edit(window, IDC_WAGES), Qt::Key_F1);
        boxes = answer.seen;
      }
      // And from the About box over it.
      WhenReady(ModalOver(window),
                [&boxes](QWidget* about) {
                  // F1 is pressed only once the About box is the active window, as the second
                  // request has to come from it.
                  QVERIFY(QTest::qWaitForWindowActive(about, kPatience));
                  MessageBoxAnswer answer;
                  QTest::keyClick(about, Qt::Key_F1);
                  boxes.insert(boxes.end(), answer.seen.begin(), answer.seen.end());
                  // Closes the About box, which lets the modal call behind ChooseFromSystemMenu
                  // return.
                  QTest::keyClick(about, Qt::Key_Escape);
                });
      ChooseFromSystemMenu(window, QStringLiteral("关于 Talvesk"));
    });

    const QString helpFile = QCoreApplication::applicationFilePath() + ".HLP";
    QCOMPARE(app.helpRequests.size(), std::size_t(2));
    // Requests are recorded in the order of the key presses, the calculator window first and the
    // About box second; the differing context numbers tell the two apart.
    QCOMPARE(app.helpRequests[0].data, DWORD(0x20066));
    QCOMPARE(app.helpRequests[1].data, DWORD(0x20064));
    for (const auto& request : app.helpRequests) {
      QCOMPARE(request.command, HELP_CONTEXT);
      QCOMPARE(request.file, helpFile);
    }
    QCOMPARE(boxes.size(), std::size_t(2));
    for (const SeenBox& box : boxes) {
      QCOMPARE(box.text, QStringLiteral("启动帮助失败。"));
      QCOMPARE(box.icon, QMessageBox::Warning);
      QCOMPARE(box.caption, QCoreApplication::applicationFilePath().section('/', -1));
    }
  }

  void hintIsRedAndTheAnnualTaxesRedBehindTheirCharacters() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      const auto shot = [window] { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); };
      // A control's geometry is relative to its parent. It can be used on the grabbed image
      // because the controls are direct children of the window.
      const auto area = [window](int id) { return Control(window, id)->geometry(); };

      QImage image = shot();
      // A lower bound, since the exact number of coloured pixels depends on how the font is drawn.
      QVERIFY(CountPixels(image, area(IDC_HINT), Reddish) > 200);
      QCOMPARE(CountPixels(image, area(IDC_BEST_ANNUAL_TAX), Reddish), 0);
      QCOMPARE(CountPixels(image, area(IDC_CUSTOM_ANNUAL_TAX), Reddish), 0);
      // Only the left edge moves, so the area takes in what stands up to 250 pixels left of the
      // field as well; the hint's red must not spread to it.
      QCOMPARE(CountPixels(image, Control(window, IDC_WAGES)->geometry().adjusted(-250, 0, 0, 0), Reddish), 0);

      TypeInto(Edit(window, IDC_BEST_ANNUAL_TAX), QStringLiteral("3275.00"));
      TypeInto(Edit(window, IDC_CUSTOM_ANNUAL_TAX), QStringLiteral("1"));
      // The counterexample: this field also holds characters but must stay free of red, as checked
      // at the end.
      TypeInto(Edit(window, IDC_BEST_MONTHLY_TAX), QStringLiteral("175.00"));
      // The first image is a snapshot, so the typed text needs a new one.
      image = shot();
      for (int id : {IDC_BEST_ANNUAL_TAX, IDC_CUSTOM_ANNUAL_TAX}) {
        const QRect field = area(id);
        const QFontMetrics metrics(Control(window, id)->font());
        const int textWidth = metrics.horizontalAdvance(Text(window, id));
        // Red behind the characters, from the field's left edge...
        const QRect cells(field.left(), field.top(), textWidth + 6, field.height());
        // The glyphs cover part of the red, so a third of the text's area is enough: a text 56
        // pixels wide and 16 high needs more than 298 red pixels. The area ends 2 pixels before
        // the rest of the field begins, so the border between them is not judged.
        QVERIFY2(CountPixels(image, cells, PureRed) > textWidth * metrics.height() / 3,
                 qPrintable(QString::number(id)));
        // ...and none in the empty rest of the field.
        const QRect rest(field.left() + textWidth + 8, field.top(), field.width() - textWidth - 8, field.height());
        QCOMPARE(CountPixels(image, rest, Reddish), 0);
      }
      QCOMPARE(CountPixels(image, area(IDC_BEST_MONTHLY_TAX), Reddish), 0);
    });
  }

  void captionIsTheExecutablesName() {
    // Run from a renamed copy, this same check sees the copy's name.
    const QString expected = qEnvironmentVariable("TALVESK_EXPECTED_CAPTION",
                                                  QCoreApplication::applicationFilePath().section('/', -1));
    // Checks the name itself first, then a real message box, so a failure shows which of the two
    // went wrong.
    QCOMPARE(QString::fromUtf8(AfxGetAppName()), expected);
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [&expected](QWidget* window) {
      MessageBoxAnswer answer;
      Click(Button(window, IDC_CALC_NOTES));
      QCOMPARE(answer.seen.size(), std::size_t(1));
      QCOMPARE(answer.seen[0].caption, expected);
    });
  }

  // A running program cannot change its own file name, so the test copies itself, starts the copy
  // with the expected caption in the environment and relies on its exit code. The skip keeps a run
  // that already has the variable from starting further copies.
  void aRenamedExecutableRenamesTheCaption() {
    if (qEnvironmentVariableIsSet("TALVESK_EXPECTED_CAPTION")) QSKIP("running as the renamed copy");
    QTemporaryDir dir;
    // The name has a blank, characters outside ASCII and a suffix. The caption is expected to keep
    // the first two and drop the suffix.
    const QString copy = dir.filePath(QStringLiteral("工资 Planner.bin"));
    // QFile::copy takes the permissions along, so the copy can be executed.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess child;
    // setProcessEnvironment replaces the whole environment, so it starts from the current one to
    // keep what the copy needs to run, such as display settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TALVESK_EXPECTED_CAPTION", QStringLiteral("工资 Planner"));
    child.setProcessEnvironment(environment);
    // The argument limits the copy to this one test function.
    child.start(copy, {QStringLiteral("captionIsTheExecutablesName")});
    QVERIFY(child.waitForFinished(60000));
    // A Qt Test program exits with 0 only when nothing failed; otherwise the copy's own output
    // becomes the failure message.
    QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
  }
};

// Provides main with a QApplication. The .moc include has to follow because a Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"
