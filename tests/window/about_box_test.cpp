// The About box as its template gives it, over the calculator window: size, font,
// caption and every control's place, the icon control at its icon's own size; and the
// program's version block.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "platform/qt/qt_bridge.h"
#include "platform/resources.h"
#include "ui/about_dlg.h"
#include "tests/window/window_test.h"
#include "ui/payplan_dlg.h"

namespace {

// Template 100 in dialog units. The icon control keeps its corner and takes its
// icon's 32 x 32 pixels rather than its 20 x 20 units.
struct Expected {
  const char* kind;
  const char* text;
  int x, y, cx, cy;
};
constexpr Expected kAboutLayout[] = {
    {"icon", "", 11, 17, 0, 0},
    {"label", "Talvesk 1.0 版", 60, 10, 75, 8},
    {"button", "确定", 178, 7, 50, 14},
};

QWidget* ByKind(QWidget* about, const QString& kind) {
  for (QWidget* child : about->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    auto* label = qobject_cast<QLabel*>(child);
    if (kind == "icon" && label && !label->pixmap().isNull()) return child;
    if (kind == "label" && label && label->pixmap().isNull()) return child;
    if (kind == "button" && qobject_cast<QPushButton*>(child)) return child;
  }
  return nullptr;
}

}  // namespace

class AboutBoxTest : public WindowTest {
  Q_OBJECT

 private slots:
  void followsItsTemplateOverTheWindow() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      bool checked = false;
      WhenReady(ModalOver(window), [&](QWidget* about) {
        QCOMPARE(about->windowTitle(), QStringLiteral("关于 Talvesk"));
        QCOMPARE(about->parentWidget(), window);
        // "宋体" at 9 points: 12 pixels of the stand-in family.
        QCOMPARE(about->font().family(), DialogFont("宋体", 9).family());
        QCOMPARE(QFontInfo(about->font()).pixelSize(), 12);
        const DialogUnits units = DialogUnits::Of(about->font());
        QCOMPARE(about->size(), units.Map(0, 0, 235, 55).size());
        const QPointF offset = QRectF(about->frameGeometry()).center() - QRectF(window->frameGeometry()).center();
        QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1, "not centred over the window");

        for (const Expected& row : kAboutLayout) {
          QWidget* control = ByKind(about, QString::fromLatin1(row.kind));
          QVERIFY2(control, row.kind);
          QCOMPARE(WidgetText(control), QString::fromUtf8(row.text));
          const QRect place = units.Map(row.x, row.y, row.cx, row.cy);
          const QSize size = QLatin1String(row.kind) == "icon" ? QSize(32, 32) : place.size();
          QCOMPARE(control->geometry(), QRect(place.topLeft(), size));
        }
        checked = true;
        QTest::keyClick(about, Qt::Key_Escape);
      });
      CAboutDlg about;
      about.DoModal();
      QVERIFY(checked);
      QVERIFY(window->isVisible());
    });
  }

  void versionBlock() {
    const VersionResource& version = AfxProgramResources().version;
    const QStringList strings{version.fileVersion,      version.productVersion, QString::fromUtf8(version.fileDescription),
                              version.internalName,     version.originalFilename, QString::fromUtf8(version.productName)};
    QCOMPARE(strings, (QStringList{"1, 0, 0, 1", "1, 0, 0, 1", QStringLiteral("Talvesk  Microsoft 基础类应用程序"),
                                   "Talvesk", "Talvesk.EXE", QStringLiteral("Talvesk  应用程序")}));
  }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
