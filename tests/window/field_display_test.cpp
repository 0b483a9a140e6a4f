// What the calculator window's fields and labels show: a text the program writes into
// a field shows from its first character while the user's typing scrolls as usual, the
// red of the annual taxes sits behind their characters whatever the field held
// before, every label holds its text, and the labels draw on the same surface as the
// group boxes they stand in.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "tests/window/window_test.h"
#include "ui/payplan_dlg.h"

namespace {

// Where the edit's cursor line is now, in the edit's own pixels: the line edit keeps
// it in view, so after a paint it tells which part of a long text is shown.
QRect ShownCursor(QLineEdit* edit) {
  edit->grab();  // a paint, which scrolls the text to the cursor
  return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// The text's start is in view: the cursor is at the first character, at the left.
bool ShowsItsStart(QLineEdit* edit) { return edit->cursorPosition() == 0 && ShownCursor(edit).left() <= 6; }

QImage Shot(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class FieldDisplayTest : public WindowTest {
  Q_OBJECT

 private slots:
  void resultsShowFromTheirFirstCharacter() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      TypeInto(Edit(window, IDC_WAGES), QStringLiteral("123456789012345"));
      Click(Button(window, IDC_CALC_BEST));
      // The annual income, wider than its field, and its copy in the custom plan.
      for (int id : {IDC_BEST_ANNUAL_INCOME, IDC_CUSTOM_ANNUAL_INCOME}) {
        QLineEdit* edit = Edit(window, id);
        QCOMPARE(edit->text(), QStringLiteral("1481481468148140.00"));
        QVERIFY(QFontMetrics(edit->font()).horizontalAdvance(edit->text()) > edit->width());
        QVERIFY2(ShowsItsStart(edit), qPrintable(QString::number(id)));
      }
      // A later, shorter result too, after the user had scrolled the field to its end.
      QLineEdit* income = Edit(window, IDC_BEST_ANNUAL_INCOME);
      income->setFocus();
      QTest::keyClick(income, Qt::Key_End);
      TypeInto(Edit(window, IDC_WAGES), QStringLiteral("5000"));
      Click(Button(window, IDC_CALC_BEST));
      QCOMPARE(income->text(), QStringLiteral("60000.00"));
      QVERIFY(ShowsItsStart(income));
    });
  }

  void typingStillScrollsToTheCursor() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      QLineEdit* wages = Edit(window, IDC_WAGES);
      const QString typed(40, QLatin1Char('8'));
      TypeInto(wages, typed);
      QCOMPARE(wages->cursorPosition(), typed.size());
      const QRect cursor = ShownCursor(wages);
      QVERIFY2(cursor.left() > wages->width() / 2 && cursor.left() < wages->width(),
               qPrintable(QString::number(cursor.left())));
    });
  }

  void redSitsBehindAShortTaxAfterALongText() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      const QString longText(40, QLatin1Char('8'));
      TypeInto(Edit(window, IDC_BEST_ANNUAL_TAX), longText);
      TypeInto(Edit(window, IDC_CUSTOM_ANNUAL_TAX), longText);
      Shot(window);  // both shown scrolled to their ends
      TypeInto(Edit(window, IDC_WAGES), QStringLiteral("5000"));
      Click(Button(window, IDC_CALC_BEST));
      TypeInto(Edit(window, IDC_CUSTOM_MONTHLY_SALARY), QStringLiteral("4000"));
      Click(Button(window, IDC_CALC_CUSTOM));

      const QImage image = Shot(window);
      for (int id : {IDC_BEST_ANNUAL_TAX, IDC_CUSTOM_ANNUAL_TAX}) {
        const QRect field = Control(window, id)->geometry();
        const QFontMetrics metrics(Control(window, id)->font());
        const int textWidth = metrics.horizontalAdvance(Text(window, id));
        QVERIFY2(textWidth < field.width() / 2, qPrintable(Text(window, id)));
        const QRect cells(field.left(), field.top(), textWidth + 6, field.height());
        QVERIFY2(CountPixels(image, cells, PureRed) > textWidth * metrics.height() / 3,
                 qPrintable(QString::number(id) + " " + Text(window, id)));
        const QRect rest(field.left() + textWidth + 8, field.top(), field.width() - textWidth - 8, field.height());
        QCOMPARE(CountPixels(image, rest, Reddish), 0);
      }
    });
  }

  void everyLabelHoldsItsText() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      QStringList tooNarrow;
      for (QLabel* label : window->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        if (metrics.horizontalAdvance(label->text()) > label->width() || metrics.height() > label->height())
          tooNarrow << label->text();
      }
      QCOMPARE(tooNarrow, QStringList());
    });
  }

  // A group box is only a frame with its title: inside it, labels and the box are the
  // dialog's own background, with no seam around a label.
  void labelsAndGroupBoxesAreOneSurface() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      const QImage image = Shot(window);
      const QColor background = window->palette().color(QPalette::Window);
      int labels = 0;
      for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        const QRect box = group->geometry();
        const QColor inside = image.pixelColor(box.left() + 6, box.bottom() - 6);  // nothing stands there
        QCOMPARE(inside, background);
        for (QLabel* label : window->findChildren<QLabel*>()) {
          if (!box.contains(label->geometry())) continue;
          ++labels;
          // The label's top-left corner, which its text leaves free.
          QCOMPARE(image.pixelColor(label->geometry().topLeft()), inside);
        }
      }
      QCOMPARE(labels, 27);  // all but the title above the boxes
    });
  }
};

QTEST_MAIN(FieldDisplayTest)
#include "field_display_test.moc"
