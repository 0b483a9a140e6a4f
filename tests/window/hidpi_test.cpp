// The calculator window on a screen of twice the usual pixel density (run on an
// offscreen screen with a device pixel ratio of 2): the same logical layout as on a
// plain screen, drawn with twice the pixels, with every label holding its text and nothing overlapping that
// is not so at ratio 1.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_bridge.h"
#include "tests/window/window_test.h"
#include "ui/payplan_dlg.h"

namespace {

constexpr int kRatio = 2;

// The base units of the dialog font (AR PL UMing at 16 pixels) on a plain screen;
// calculator_window_test checks them there. Every control's logical rectangle follows
// from them and the template.
constexpr DialogUnits kUnitsAtRatio1{8, 16};

// The one pair of controls whose rectangles overlap in the template: the label reaches
// one dialog unit under its edit, though its text ends well before it.
const QString kLabelUnderItsEdit = QStringLiteral("新教工补贴<预计发放总月份>");
constexpr int kEditOverTheLabel = IDC_SUBSIDY_MONTHS;

// The pixels of `image` inside `rect` that differ from `background`, and how far right
// the rightmost of them lies (-1 when there are none).
struct Ink {
  int count = 0;
  int right = -1;
};
Ink InkOf(const QImage& image, const QRect& rect, QColor background) {
  Ink ink;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixelColor(x, y) != background) {
        ++ink.count;
        ink.right = std::max(ink.right, x);
      }
  return ink;
}

// `label`'s text drawn as the label draws it (left and top aligned, at the label's
// font and the screen's ratio), on a canvas wide enough that nothing is clipped.
QImage Unclipped(const QLabel* label) {
  const QFontMetrics metrics(label->font());
  QImage canvas(QSize(metrics.horizontalAdvance(label->text()) + 64, label->height()) * kRatio,
                QImage::Format_RGB32);
  canvas.setDevicePixelRatio(kRatio);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setFont(label->font());
  painter.setPen(Qt::black);
  painter.drawText(QRect(QPoint(0, 0), canvas.deviceIndependentSize().toSize()), Qt::AlignLeft | Qt::AlignTop,
                   label->text());
  return canvas;
}

QString Describe(const QWidget* widget) {
  return QStringLiteral("%1 \"%2\"").arg(ControlIdOf(widget)).arg(WidgetText(widget));
}

}  // namespace

class HidpiTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase() {
    WindowTest::initTestCase();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), qreal(kRatio));
    if (!DialogFont("宋体", 12).family().startsWith(QLatin1String("AR PL UMing")))
      QSKIP("the layout's pixel sizes are those of AR PL UMing (fonts-arphic-uming)");
  }

  void windowIsDrawnWithTwiceThePixels() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      QCOMPARE(window->devicePixelRatio(), qreal(kRatio));
      QCOMPARE(window->size(), QSize(1048, 582));
      const QPixmap shot = window->grab();
      QCOMPARE(shot.size(), QSize(2096, 1164));
      QCOMPARE(shot.devicePixelRatio(), qreal(kRatio));
    });
  }

  void everyControlKeepsItsLogicalGeometryAndFont() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      const DialogTemplate* layout = FindDialogTemplate(IDD_PAYPLAN_DIALOG);
      QVERIFY(layout);
      const std::vector<QWidget*>& controls = static_cast<DialogWindow*>(window)->controls();
      QCOMPARE(controls.size(), layout->controls.size());

      const DialogUnits units = DialogUnits::Of(window->font());
      QCOMPARE(units.baseX, kUnitsAtRatio1.baseX);
      QCOMPARE(units.baseY, kUnitsAtRatio1.baseY);
      for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& control = layout->controls[i];
        QWidget* widget = controls[i];
        QCOMPARE(ControlIdOf(widget), control.id);
        QVERIFY2(widget->geometry() == kUnitsAtRatio1.Map(control.x, control.y, control.cx, control.cy),
                 qPrintable(Describe(widget)));
        // 12 points at 96 dots per inch, in logical pixels whatever the ratio.
        QCOMPARE(widget->font().pixelSize(), 16);
        QCOMPARE(QFontInfo(widget->font()).pixelSize(), 16);
      }
    });
  }

  void noControlsOverlapThatDoNotAtRatio1() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      const std::vector<QWidget*>& controls = static_cast<DialogWindow*>(window)->controls();
      const auto frames = [](const QWidget* group, const QWidget* inside) {
        return qobject_cast<const QGroupBox*>(group) && group->geometry().contains(inside->geometry());
      };
      QStringList overlapping;
      for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
          const QWidget* a = controls[i];
          const QWidget* b = controls[j];
          if (!a->isVisible() || !b->isVisible() || frames(a, b) || frames(b, a)) continue;
          if (a->geometry().intersects(b->geometry())) overlapping << Describe(a) + " and " + Describe(b);
        }
      QWidget* edit = Control(window, kEditOverTheLabel);
      QLabel* label = nullptr;
      for (QLabel* candidate : window->findChildren<QLabel*>())
        if (candidate->text() == kLabelUnderItsEdit) label = candidate;
      QVERIFY(label && edit);
      QCOMPARE(overlapping, QStringList{Describe(label) + " and " + Describe(edit)});
      // Where they overlap, the label shows no text.
      QVERIFY(label->x() + QFontMetrics(label->font()).horizontalAdvance(label->text()) <= edit->x());
    });
  }

  void everyLabelHoldsItsText() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      const QColor background = window->palette().color(QPalette::Window);
      QStringList tooNarrow, clipped;
      int labels = 0;
      for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisible()) continue;
        ++labels;
        const QFontMetricsF metrics(label->font());
        if (metrics.horizontalAdvance(label->text()) > label->width() || metrics.height() > label->height())
          tooNarrow << label->text();
        // Drawn at the ratio, the text's ink must all be in the label: as much of it as
        // when drawn with room to spare, and none of that beyond the label's right edge.
        const QImage free = Unclipped(label);
        const Ink whole = InkOf(free, free.rect(), Qt::white);
        const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), label->size() * kRatio);
        const Ink seen = InkOf(shown, shown.rect(), background);
        QVERIFY2(whole.count > 0 && seen.count > 0, qPrintable(label->text()));
        if (seen.count < whole.count || whole.right >= shown.width()) clipped << label->text();
      }
      QCOMPARE(labels, 28);
      QCOMPARE(tooNarrow, QStringList());
      QCOMPARE(clipped, QStringList());
    });
  }

  void hintIsRedAtTwiceThePixels() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QRect hint = Control(window, IDC_HINT)->geometry();
      const QRect device(hint.topLeft() * kRatio, hint.size() * kRatio);
      const int red = CountPixels(shot, device, Reddish);
      // Some 4500 at this ratio (some 1350 at ratio 1).
      QVERIFY2(red > 800, qPrintable(QString::number(red)));
    });
  }
};

QTEST_MAIN(HidpiTest)
#include "hidpi_test.moc"
