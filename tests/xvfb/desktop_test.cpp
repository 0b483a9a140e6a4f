// The built program on a desktop with a window manager (openbox, on a private Xvfb),
// as a user meets it there: the framed window centred in the work area, the window's
// own menu from a right click on a label, Shift+F10 and the Menu key, the About box
// with its whole icon centred over the window, frames that offer a close box but no
// maximising, the close button on the frame ending the program, and results shown
// from their first character with the red behind the annual tax. And without any
// display, the program says so and fails.
//
// main() starts the server and the window manager and connects this test to the
// server; each test starts the program afresh. Grabs and the program's output are
// kept in the build tree (screenshots/desktop-*).
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>
#include <sys/wait.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "resources/main_icon.h"
#include "tests/xvfb/screen_test.h"

namespace {

// The About box's font, 12 px of the window's family, has base units of 6 x 12
// pixels: its icon control's corner (11, 17) is at (17, 26).
constexpr QPoint kAboutIconCorner(17, 26);

// Motif window-manager hints (_MOTIF_WM_HINTS): flags, functions, decorations. Each
// value's "all" bit would grant everything not named.
enum : unsigned long {
  kMwmHasFunctions = 0x1, kMwmHasDecorations = 0x2, kMwmAll = 0x1,
  kMwmFunctionMove = 0x4, kMwmFunctionMinimise = 0x8, kMwmFunctionMaximise = 0x10, kMwmFunctionClose = 0x20,
  kMwmDecorTitle = 0x8, kMwmDecorMenu = 0x10, kMwmDecorMinimise = 0x20, kMwmDecorMaximise = 0x40,
};

// What is wrong with a window's frame for a fixed-size dialog with a caption, a window
// menu and a close box (empty when nothing): the hints must ask for exactly those,
// and openbox must allow neither maximising nor resizing. (openbox keeps its
// minimise button and action for every normal window and dialog whatever the hints
// ask, and its maximise button too, disabled: the hints and the allowed actions are
// where the window's wish shows.)
QString FrameFaults(unsigned long window) {
  QStringList faults;
  const std::optional<std::vector<std::string>> hints = Session().Property(window, "_MOTIF_WM_HINTS");
  if (!hints || hints->size() < 3) return QStringLiteral("no _MOTIF_WM_HINTS");
  const unsigned long flags = std::stoul((*hints)[0], nullptr, 0);
  const unsigned long functions = std::stoul((*hints)[1], nullptr, 0);
  const unsigned long decorations = std::stoul((*hints)[2], nullptr, 0);
  if ((flags & (kMwmHasFunctions | kMwmHasDecorations)) != (kMwmHasFunctions | kMwmHasDecorations))
    faults << QStringLiteral("the hints name no functions or no decorations");
  if ((functions & (kMwmAll | kMwmFunctionMinimise | kMwmFunctionMaximise)) ||
      (functions & (kMwmFunctionMove | kMwmFunctionClose)) != (kMwmFunctionMove | kMwmFunctionClose))
    faults << QStringLiteral("functions 0x%1").arg(functions, 0, 16);
  if ((decorations & (kMwmAll | kMwmDecorMinimise | kMwmDecorMaximise)) ||
      (decorations & (kMwmDecorTitle | kMwmDecorMenu)) != (kMwmDecorTitle | kMwmDecorMenu))
    faults << QStringLiteral("decorations 0x%1").arg(decorations, 0, 16);
  const std::optional<std::vector<std::string>> allowed = Session().Property(window, "_NET_WM_ALLOWED_ACTIONS");
  if (!allowed) {
    faults << QStringLiteral("no _NET_WM_ALLOWED_ACTIONS");
    return faults.join(QStringLiteral("; "));
  }
  for (const std::string& action : *allowed)
    if (action.rfind("_NET_WM_ACTION_MAXIMIZE", 0) == 0 || action == "_NET_WM_ACTION_RESIZE")
      faults << QString::fromStdString(action);
  if (std::find(allowed->begin(), allowed->end(), "_NET_WM_ACTION_CLOSE") == allowed->end())
    faults << QStringLiteral("no _NET_WM_ACTION_CLOSE");
  return faults.join(QStringLiteral("; "));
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
    Framed aboutBox;
    QVERIFY(OpenAboutBox(QStringLiteral("right-click"), &aboutBox));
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

    QVERIFY(Ok(Session().Key(aboutBox.id, "Escape")));
    QVERIFY(Session().WaitUntilGone("^关于 Talvesk$", kStepTimeout));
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
    QVERIFY(Ok(Session().Key(window_.id, keys.toStdString())));
    // The window's menu, not the edit's, at the window's top-left corner.
    QVERIFY(MenuEntry(name + "-menu", QRect(window_.client.topLeft(), QSize(400, 200))));
    QVERIFY(Ok(Session().XDoTool({"key", "Escape"})));
  }

  void closeButtonEndsTheProgram() {
    QVERIFY(StartCalculator("close-button"));
    // openbox's close button is the last on the right of the title bar.
    const int title = window_.extents.top();
    QVERIFY(title > 0);
    const QPoint closeButton(window_.frame().right() - title / 2 - 1, window_.frame().top() + title / 2);
    QVERIFY(Ok(Session().Click(closeButton)));
    int status = 0;
    QVERIFY2(program_.WaitForExit(kStepTimeout, &status), "still running after the close button");
    QVERIFY2(WIFEXITED(status), "ended by a signal, not by returning");
  }

  void framesOfferOnlyTheCloseBox() {
    QVERIFY(StartCalculator("close-box-only"));
    const QString faults = FrameFaults(window_.id);
    QVERIFY2(faults.isEmpty(), qPrintable("the calculator window: " + faults));

    // openbox's double click on the title bar maximises a window that allows it.
    const QRect before = window_.client;
    const QPoint onTitle(window_.frame().center().x(), window_.frame().top() + window_.extents.top() / 2);
    QVERIFY(Ok(Session().XDoTool({"mousemove", "--sync", std::to_string(onTitle.x()), std::to_string(onTitle.y()),
                                  "click", "--repeat", "2", "--delay", "80", "1"})));
    QTest::qWait(500);  // a maximised window would have its new size long before
    QVERIFY(Measure(window_));
    QCOMPARE(window_.client, before);
    const std::optional<std::vector<std::string>> state = Session().Property(window_.id, "_NET_WM_STATE");
    if (state)
      for (const std::string& s : *state) QVERIFY2(s.find("MAXIMIZED") == std::string::npos, s.c_str());

    Framed aboutBox;
    QVERIFY(OpenAboutBox(QStringLiteral("close-box-only"), &aboutBox));
    const QString aboutFaults = FrameFaults(aboutBox.id);
    QVERIFY2(aboutFaults.isEmpty(), qPrintable("the About box: " + aboutFaults));
  }

  void longResultShowsItsFirstDigits() {
    QVERIFY(StartCalculator("long-result"));
    QVERIFY(Ok(Session().Type(window_.id, "1234567890123456789")));  // wages, in the focused field
    QVERIFY(Ok(Session().Click(OnScreen(FromDialogUnits(218, 45, 50, 14)).center())));  // 计算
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
    QVERIFY(Ok(Session().Click(annualTax.center())));
    QVERIFY(Ok(Session().Type(window_.id, std::string(40, '8'))));  // scrolls the field to its end
    QVERIFY(Ok(Session().Click(OnScreen(FromDialogUnits(123, 62, 63, 14)).center())));  // wages
    QVERIFY(Ok(Session().Type(window_.id, "5000")));
    QVERIFY(Ok(Session().Click(OnScreen(FromDialogUnits(218, 45, 50, 14)).center())));  // 计算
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
    const std::optional<unsigned long> window =
        StartCalculatorProgram(&program_, TALVESK_PROGRAM, logPath_.toStdString());
    if (!window) return false;
    window_ = Framed{*window, {}, {}};
    // The window is placed as it is framed: wait until it has painted and stays put.
    QImage shot;
    const bool painted = Screenshot(QString::fromLatin1(name) + "-opening", [this](const QImage& s) {
      return Measure(window_) && !BoundingBox(s.copy(window_.client), IsReddish).isEmpty();
    }, &shot);
    return painted && Measure(window_);
  }

  // Opens the About box from the window's menu, by a right click on a label, and
  // measures it once it has painted in its place.
  bool OpenAboutBox(const QString& name, Framed* aboutBox) {
    const QPoint onLabel = OnScreen(FromDialogUnits(216, 102, 25, 8)).center();  // "年终奖"
    if (!Ok(Session().Click(onLabel, 3))) return false;
    const QRect below(onLabel, QSize(400, 200));
    const std::optional<ImageMatch> about = MenuEntry(name + "-menu", below);
    if (!about) return false;
    if (!Ok(Session().Click(QRect(about->topLeft, MenuText(QStringLiteral("关于 Talvesk")).size()).center())))
      return false;
    const std::optional<unsigned long> box = Session().FindWindow("^关于 Talvesk$", kStepTimeout);
    if (!box) {
      qWarning("no About box after its menu entry");
      return false;
    }
    *aboutBox = Framed{*box, {}, {}};
    // Like the window, the box is placed again once it is framed, as it first paints:
    // wait until its icon is drawn where the box is and the screen stays put.
    const QImage icon = QImage(kMainIcon).convertToFormat(QImage::Format_RGB32);
    QImage shot;
    const bool painted = Screenshot(name + "-about-opening", [&](const QImage& s) {
      if (!Measure(*aboutBox)) return false;
      const QRect iconArea(aboutBox->client.topLeft() + kAboutIconCorner - QPoint(4, 4), icon.size() + QSize(8, 8));
      const QColor ground = s.pixel(aboutBox->client.topLeft() + QPoint(2, 2));
      return FindPicture(s, icon, iconArea, ground, kTolerance).Mismatch() <= kDrawn;
    }, &shot);
    return painted && Measure(*aboutBox);
  }

  bool Measure(Framed& window) const {
    const std::optional<QRect> client = Session().Geometry(window.id);
    const std::optional<QMargins> extents = Session().FrameExtents(window.id);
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

  ChildProcess program_;
  QString logPath_;
  Framed window_;
  QColor menuGround_ = QColor(239, 239, 239);  // Fusion's window colour
};

int main(int argc, char** argv) {
  DesktopTest test;
  return RunOnPrivateServer(argc, argv, QStringLiteral("desktop-"), /*windowManager=*/true, &test);
}

#include "desktop_test.moc"
