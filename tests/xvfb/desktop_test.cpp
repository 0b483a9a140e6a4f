// The built program on a desktop with a window manager (openbox, on a private Xvfb),
// as a user meets it there: the framed window centred in the work area, the window's
// own menu from a right click on a label, Shift+F10 and the Menu key, the About box with its
// whole icon centred over the window, the close button on the frame ending the
// program, and results shown from their first character with the red behind the
// annual tax. And without any display, the program says so and fails.
//
// main() starts the server and the window manager and connects this test to the
// server; each test starts the program afresh. Grabs and the program's output are kept
// in the build tree (screenshots/desktop-*).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "resources/main_icon.h"
#include "tests/xvfb/screen_image.h"
#include "tests/xvfb/x_session.h"

namespace {

XSession* session = nullptr;  // started by main() before the application connects to it

// The calculator window's font, AR PL UMing CN at 16 px, makes a dialog unit 2 pixels
// either way.
constexpr const char* kWindowFontFamily = "AR PL UMing CN";
constexpr QRect FromDialogUnits(int x, int y, int cx, int cy) { return QRect(2 * x, 2 * y, 2 * cx, 2 * cy); }
// The About box's font, 12 px of the same family, has base units of 6 x 12 pixels:
// its icon control's corner (11, 17) is at (17, 26).
constexpr QPoint kAboutIconCorner(17, 26);

constexpr auto kStartTimeout = std::chrono::seconds(15);
constexpr auto kStepTimeout = std::chrono::seconds(10);
constexpr int kTolerance = 48;  // colour difference that antialiasing makes
constexpr double kDrawn = 0.02; // share of ink pixels that may differ from a reference

bool IsReddish(QRgb c) { return qRed(c) >= 200 && qGreen(c) < 100 && qBlue(c) < 100; }

bool Ok(const ToolResult& result) {
  if (result.finished && result.exitCode == 0) return true;
  qWarning("tool: %s", result.Describe().c_str());
  return false;
}

QString ArtifactPath(const QString& name) { return QStringLiteral(TALVESK_XVFB_ARTIFACTS "/desktop-") + name; }

QFont WindowFont() {
  QFont font(QString::fromLatin1(kWindowFontFamily));
  font.setPixelSize(16);
  return font;
}

QString Describe(const ImageMatch& match) {
  return QStringLiteral("%1 of %2 ink pixels differ at (%3,%4)")
      .arg(match.mismatched).arg(match.inkPixels).arg(match.topLeft.x()).arg(match.topLeft.y());
}

// A top-level window on the screen: its own rectangle and its frame's.
struct Framed {
  unsigned long id = 0;
  QRect client;
  QMargins extents;
  QRect frame() const { return client.marginsAdded(extents); }
};

QString DescribeCentring(const QRect& frame, const QRect& around) {
  return QStringLiteral("frame %1,%2 %3x%4 around %5,%6 %7x%8")
      .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
      .arg(around.x()).arg(around.y()).arg(around.width()).arg(around.height());
}

// Centred within a pixel: what integer halves allow.
bool CentredWithinAPixel(const QRect& frame, const QRect& around) {
  const QPointF offset = QRectF(frame).center() - QRectF(around).center();
  return std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QFontInfo(WindowFont()).family(), QString::fromLatin1(kWindowFontFamily)); }

  void cleanup() {
    if (QTest::currentTestFailed() && !logPath_.isEmpty()) {
      QFile log(logPath_);
      if (log.open(QIODevice::ReadOnly)) qInfo("program output:\n%s", log.readAll().constData());
    }
    program_.Stop();
    logPath_.clear();
  }

  void windowIsCentredFrameIncluded() {
    QVERIFY(StartCalculator("centred"));
    QVERIFY2(!window_.extents.isNull(), "the window manager gave the window no frame");
    const QRect work(QPoint(0, 0), kScreenSize);  // no panels: the work area is the screen
    QVERIFY2(CentredWithinAPixel(window_.frame(), work), qPrintable(DescribeCentring(window_.frame(), work)));
  }

  void windowMenuFromARightClickOnALabelOpensTheAboutBox() {
    QVERIFY(StartCalculator("about"));
    const QPoint onLabel = OnScreen(FromDialogUnits(216, 102, 25, 8)).center();  // "年终奖"
    QVERIFY(Ok(session->Click(onLabel, 3)));
    const QRect below(onLabel, QSize(400, 200));
    const std::optional<ImageMatch> about = MenuEntry("right-click-menu", below);
    QVERIFY(about);

    QVERIFY(Ok(session->Click(QRect(about->topLeft, MenuText(QStringLiteral("关于 Talvesk")).size()).center())));
    const std::optional<unsigned long> box = session->FindWindow("^关于 Talvesk$", kStepTimeout);
    QVERIFY2(box, "no About box after its menu entry");
    Framed aboutBox{*box, {}, {}};
    QVERIFY(Measure(aboutBox));
    QVERIFY2(CentredWithinAPixel(aboutBox.frame(), window_.frame()),
             qPrintable(DescribeCentring(aboutBox.frame(), window_.frame())));

    // The icon, whole, with its top-left corner where the template puts it.
    const QImage icon = QImage(kMainIcon).convertToFormat(QImage::Format_RGB32);
    QImage shot;
    const QRect iconArea(aboutBox.client.topLeft() + kAboutIconCorner - QPoint(4, 4), icon.size() + QSize(8, 8));
    const auto find = [&](const QImage& s) {
      return FindPicture(s, icon, iconArea, s.pixel(aboutBox.client.topLeft() + QPoint(2, 2)), kTolerance);
    };
    const bool whole = Screenshot("about-box", [&](const QImage& s) { return find(s).Mismatch() <= kDrawn; }, &shot);
    QVERIFY2(whole, qPrintable("the icon is not drawn whole: " + Describe(find(shot))));
    QCOMPARE(find(shot).topLeft, aboutBox.client.topLeft() + kAboutIconCorner);

    QVERIFY(Ok(session->Key(*box, "Escape")));
    QVERIFY(session->WaitUntilGone("^关于 Talvesk$", kStepTimeout));
    QVERIFY2(program_.Running(), "closing the About box ended the program");
  }

  void windowMenuFromTheKeyboard_data() {
    QTest::addColumn<QString>("keys");
    QTest::newRow("Shift+F10") << "shift+F10";
    QTest::newRow("Menu key") << "Menu";  // X11 sends it as a context-menu request too
  }
  void windowMenuFromTheKeyboard() {
    QFETCH(QString, keys);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace('+', '-').replace(' ', '-');
    QVERIFY(StartCalculator(qPrintable(name)));  // the focus is in the wages field
    QVERIFY(Ok(session->Key(window_.id, keys.toStdString())));
    // The window's menu, not the edit's, at the window's top-left corner.
    QVERIFY(MenuEntry(name + "-menu", QRect(window_.client.topLeft(), QSize(400, 200))));
    QVERIFY(Ok(session->XDoTool({"key", "Escape"})));
  }

  void closeButtonEndsTheProgram() {
    QVERIFY(StartCalculator("close-button"));
    // openbox's close button is the last on the right of the title bar.
    const int title = window_.extents.top();
    QVERIFY(title > 0);
    const QPoint closeButton(window_.frame().right() - title / 2 - 1, window_.frame().top() + title / 2);
    QVERIFY(Ok(session->Click(closeButton)));
    int status = 0;
    QVERIFY2(program_.WaitForExit(kStepTimeout, &status), "still running after the close button");
    QVERIFY2(WIFEXITED(status), "ended by a signal, not by returning");
  }

  void longResultShowsItsFirstDigits() {
    QVERIFY(StartCalculator("long-result"));
    QVERIFY(Ok(session->Type(window_.id, "1234567890123456789")));  // wages, in the focused field
    QVERIFY(Ok(session->Click(OnScreen(FromDialogUnits(218, 45, 50, 14)).center())));  // 计算
    // 1014 holds "14814814681481481000.00", wider than the field: its start shows.
    const QRect annualIncome = OnScreen(FromDialogUnits(245, 76, 63, 14));
    const QImage start = RenderText(QStringLiteral("148148146"), WindowFont(), Qt::black, Qt::white, 1);
    const QRect atTheLeft(annualIncome.topLeft(), QSize(start.width() + 12, annualIncome.height()));
    const auto find = [&](const QImage& s) { return FindPicture(s, start, atTheLeft, Qt::white, kTolerance); };
    QImage shot;
    const bool shown = Screenshot("long-result", [&](const QImage& s) { return find(s).Mismatch() <= kDrawn; }, &shot);
    QVERIFY2(shown, qPrintable("the result's first digits are not shown: " + Describe(find(shot))));
  }

  void redFollowsAShortResultAfterALongText() {
    QVERIFY(StartCalculator("red"));
    const QRect annualTax = OnScreen(FromDialogUnits(312, 76, 63, 14));  // 1017
    QVERIFY(Ok(session->Click(annualTax.center())));
    QVERIFY(Ok(session->Type(window_.id, std::string(40, '8'))));  // scrolls the field to its end
    QVERIFY(Ok(session->Click(OnScreen(FromDialogUnits(123, 62, 63, 14)).center())));  // wages
    QVERIFY(Ok(session->Type(window_.id, "5000")));
    QVERIFY(Ok(session->Click(OnScreen(FromDialogUnits(218, 45, 50, 14)).center())));  // 计算
    // "3275.00" on red, the red from the field's left, as wide as the text.
    const int textWidth = QFontMetrics(WindowFont()).horizontalAdvance(QStringLiteral("3275.00"));
    const auto redBehindTheText = [&](const QImage& s) {
      const QRect red = BoundingBox(s.copy(annualTax), IsReddish);
      return !red.isEmpty() && red.left() <= 6 && std::abs(red.width() - textWidth) <= 2;
    };
    QImage shot;
    const bool shown = Screenshot("red-after-long-text", redBehindTheText, &shot);
    QVERIFY2(shown, qPrintable(QStringLiteral("red at %1 in the field, text %2 wide")
                                   .arg(BoundingBox(shot.copy(annualTax), IsReddish).x())
                                   .arg(textWidth)));
  }

  void refusesToStartWithoutADisplay() {
    logPath_ = ArtifactPath(QStringLiteral("no-display.log"));
    QFile::remove(logPath_);
    std::string error;
    const EnvironmentChanges noDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    QVERIFY2(program_.Start({TALVESK_PROGRAM}, noDisplay, logPath_.toStdString(), &error), error.c_str());
    int status = 0;
    QVERIFY(program_.WaitForExit(kStepTimeout, &status));
    QVERIFY2(WIFEXITED(status), "ended by a signal");
    QCOMPARE(WEXITSTATUS(status), 1);
    QFile log(logPath_);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString said = QString::fromUtf8(log.readAll());
    QVERIFY2(said.contains(QStringLiteral("Talvesk 需要图形桌面")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Talvesk needs a graphical desktop")), qPrintable(said));
  }

 private:
  bool StartCalculator(const char* name) {
    logPath_ = ArtifactPath(QString::fromLatin1(name) + ".log");
    QFile::remove(logPath_);
    std::string error;
    if (!program_.Start({TALVESK_PROGRAM}, session->ClientEnvironment(), logPath_.toStdString(), &error)) {
      qWarning("%s", error.c_str());
      return false;
    }
    const std::optional<unsigned long> window = session->FindWindow("^Talvesk$", kStartTimeout);
    if (!window) {
      qWarning("no window captioned Talvesk showed in time");
      return false;
    }
    window_ = Framed{*window, {}, {}};
    // The window is placed as it is framed: wait until it has painted and stays put.
    QImage shot;
    const bool painted = Screenshot(QString::fromLatin1(name) + "-opening", [this](const QImage& s) {
      return Measure(window_) && !BoundingBox(s.copy(window_.client), IsReddish).isEmpty();
    }, &shot);
    return painted && Measure(window_);
  }

  bool Measure(Framed& window) const {
    const std::optional<QRect> client = session->Geometry(window.id);
    const std::optional<QMargins> extents = session->FrameExtents(window.id);
    if (!client) return false;
    window.client = *client;
    window.extents = extents.value_or(QMargins());
    return true;
  }

  QRect OnScreen(const QRect& inWindow) const { return inWindow.translated(window_.client.topLeft()); }

  // A menu entry as the menu draws it: the application's font, black on the menu's
  // ground (the window colour).
  QImage MenuText(const QString& text) const {
    return RenderText(text, QGuiApplication::font(), Qt::black, menuGround_, 1);
  }

  // Waits for the window's menu to show its About entry inside `area`; where it is.
  std::optional<ImageMatch> MenuEntry(const QString& name, const QRect& area) {
    const QImage entry = MenuText(QStringLiteral("关于 Talvesk"));
    const auto find = [&](const QImage& s) { return FindPicture(s, entry, area, menuGround_, kTolerance); };
    QImage shot;
    if (!Screenshot(name, [&](const QImage& s) { return find(s).Mismatch() <= kDrawn; }, &shot)) {
      qWarning("no 关于 Talvesk in the menu: %s", qPrintable(Describe(find(shot))));
      return std::nullopt;
    }
    return find(shot);
  }

  bool Screenshot(const QString& name, const std::function<bool(const QImage&)>& ready, QImage* shot) {
    bool settled = false;
    const QImage grab = GrabSettledScreen(ready, kStepTimeout, &settled);
    grab.save(ArtifactPath(name + ".png"));
    if (!settled) qWarning("the screen did not show what %s waits for in time", qPrintable(name));
    *shot = grab;
    return settled;
  }

  ChildProcess program_;
  QString logPath_;
  Framed window_;
  QColor menuGround_ = QColor(239, 239, 239);  // Fusion's window colour
};

int main(int argc, char** argv) {
  QDir().mkpath(QStringLiteral(TALVESK_XVFB_ARTIFACTS));
  XSession x;
  std::string error;
  if (!x.Start(QStringLiteral(TALVESK_XVFB_ARTIFACTS "/desktop-xvfb.log").toStdString(), &error) ||
      !x.StartWindowManager(QStringLiteral(TALVESK_XVFB_ARTIFACTS "/desktop-openbox.log").toStdString(), &error)) {
    std::fprintf(stderr, "cannot start the desktop: %s\n", error.c_str());
    return 1;
  }
  for (const auto& [name, value] : x.ClientEnvironment()) {
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
  }
  session = &x;
  int result = 1;
  {
    QGuiApplication application(argc, argv);
    DesktopTest test;
    result = QTest::qExec(&test, argc, argv);
  }
  return result;
}

#include "desktop_test.moc"
