// The built program on a real X server, as a user meets it: the window opens centred
// at its size with its Chinese texts in real glyphs, Esc ends the program, and F1 in a
// renamed copy shows the help failure captioned with the executable's name.
//
// main() starts a private Xvfb and connects this test to it, so that the test renders
// its reference texts with the same fonts and settings as the program, and grabs the
// screen itself. Each test starts the program afresh; cleanup() kills whatever is left.
// Every grab is saved in the build tree (screenshots/), with each run's program output.
//
// A new scenario is one more private slot built from the helpers below, e.g.:
//   QVERIFY(StartCalculator());                                  // the focus is in edit 1000
//   QVERIFY(OpeningScreenshot("before-typing"));
//   QVERIFY(Ok(Session().Type(program_.window, "12000")));
//   QVERIFY(Ok(Session().Click(ControlOnScreen(218, 45, 50, 14).center())));  // button 1012
//   const QRect annualTax = ControlOnScreen(312, 76, 63, 14);                // edit 1017
//   QVERIFY(Screenshot("best-plan", [&](const QImage& s) {
//     return !BoundingBox(s.copy(annualTax), IsReddish).isEmpty(); }));
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>

#include <optional>

#include "tests/xvfb/screen_test.h"

namespace {

// The calculator window: 524 x 291 dialog units.
constexpr QSize kWindowSize(1048, 582);

// A text is not drawn when at least this share of its ink pixels differ from the
// reference.
constexpr double kNotDrawn = 0.5;

// The program under test on the session's screen.
struct Program {
  ChildProcess process;
  std::string logPath;
  unsigned long window = 0;  // its calculator window
  QRect geometry;            // of that window on the screen
};

QString Log(const Program& program) {
  QFile log(QString::fromStdString(program.logPath));
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// One Chinese text of the calculator window, and where it lies (window pixels): a
// label's text starts at the label's top-left corner; a group box draws its title
// somewhere along the top of the box, as the style chooses.
struct ShownText {
  const char* name;
  const char* text;
  QRect searchArea;
  QColor ink;
};

constexpr int kLabelSlack = 6;  // pixels the search may move a label's text

QRect AroundLabel(QRect label) { return label.adjusted(-kLabelSlack, -kLabelSlack, kLabelSlack, kLabelSlack); }
QRect AlongTopOf(QRect group) { return QRect(group.left() - 4, group.top() - 4, group.width() / 2, 36); }

const ShownText kShownTexts[] = {
    {"hint in red", "各栏目具体金额可参照工资查询系统中个人所得税查询", AroundLabel(FromDialogUnits(12, 45, 193, 8)),
     QColor(255, 0, 0)},
    {"entry group title", "输入详细薪酬", AlongTopOf(FromDialogUnits(10, 30, 197, 255)), Qt::black},
    {"best plan group title", "生成最佳分配方案", AlongTopOf(FromDialogUnits(214, 30, 301, 110)), Qt::black},
    {"custom plan group title", "自定义分配方案", AlongTopOf(FromDialogUnits(214, 164, 301, 121)), Qt::black},
    {"column heading", "扣税金额", AroundLabel(FromDialogUnits(322, 64, 33, 8)), Qt::black},
    {"row label", "年终奖", AroundLabel(FromDialogUnits(216, 102, 25, 8)), Qt::black},
    {"extra tax label", "此方案扣税比最佳方案多", AroundLabel(FromDialogUnits(217, 269, 89, 8)), Qt::black},
};

}  // namespace

class RealWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The screen before any window: one colour, which tells later where windows are.
    const QImage empty = GrabScreen();
    QCOMPARE(empty.size(), kScreenSize);
    root_ = empty.pixel(0, 0);
    QVERIFY(BoundingBox(empty, [this](QRgb c) { return c != root_; }).isEmpty());

    // The references below are only worth something if the window's font is here.
    QCOMPARE(QFontInfo(WindowFont()).family(), QString::fromLatin1(kWindowFontFamily));
  }

  void cleanup() {
    if (QTest::currentTestFailed() && !program_.logPath.empty())
      qInfo("program output:\n%s", qPrintable(Log(program_)));
    program_.process.Stop();
    program_.logPath.clear();
  }

  void opensCentredAtItsSize() {
    QVERIFY(StartCalculator());
    const QRect centred(QPoint((kScreenSize.width() - kWindowSize.width()) / 2,
                               (kScreenSize.height() - kWindowSize.height()) / 2),
                        kWindowSize);
    QCOMPARE(program_.geometry, centred);

    QImage shot;
    QVERIFY(OpeningScreenshot("opening", &shot));
    // No window manager: nothing but the window's own pixels on the screen.
    QCOMPARE(BoundingBox(shot, [this](QRgb c) { return c != root_; }), centred);
  }

  void showsTheBestPlanAfterTypedWages() {
    QVERIFY(StartCalculator());  // the focus is in the wages field
    QVERIFY(OpeningScreenshot("before-typing"));
    const QRect annualTax = ControlOnScreen(312, 76, 63, 14);  // the best plan's annual tax
    QImage shot;
    QVERIFY(Screenshot("empty", [&](const QImage& s) { return BoundingBox(s.copy(annualTax), IsReddish).isEmpty(); }, &shot));

    QVERIFY(Ok(Session().Type(program_.window, "5000")));
    QVERIFY(Ok(Session().Click(ControlOnScreen(218, 45, 50, 14).center())));  // 计算 of the best plan
    // The annual tax arrives on red, behind its characters only.
    const bool shown = Screenshot("best-plan", [&](const QImage& s) {
      const QRect red = BoundingBox(s.copy(annualTax), IsReddish);
      return !red.isEmpty() && red.width() < annualTax.width() / 2;
    }, &shot);
    QVERIFY2(shown, "no red annual tax after the best plan");
    if (const QByteArray out = qgetenv("TALVESK_SCREENSHOT_OUT"); !out.isEmpty())
      QVERIFY2(shot.copy(program_.geometry).save(QString::fromLocal8Bit(out)), out.constData());
    QVERIFY(Ok(Session().Key(program_.window, "Escape")));
    QVERIFY2(program_.process.WaitForExit(kStepTimeout), "still running after Esc");
  }

  void drawsChineseTextsWithRealGlyphs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("searchArea");
    QTest::addColumn<QColor>("ink");
    for (const ShownText& row : kShownTexts)
      QTest::newRow(row.name) << QString::fromUtf8(row.text) << row.searchArea << row.ink;
  }

  void drawsChineseTextsWithRealGlyphs() {
    QFETCH(QString, text);
    QFETCH(QRect, searchArea);
    QFETCH(QColor, ink);
    const QString name = "glyphs-" + QString::fromUtf8(QTest::currentDataTag()).replace(' ', '-');

    // The font has every character, so drawn right the text is real glyphs.
    const QRawFont raw = QRawFont::fromFont(WindowFont());
    for (QChar c : text) QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("no glyph for ") + c));

    QVERIFY(StartCalculator());
    QImage shot;
    QVERIFY(OpeningScreenshot(name, &shot));
    const QColor background = shot.pixel(program_.geometry.topLeft() + QPoint(4, 4));

    // The text as the font draws it must be on the screen there, pixel for pixel
    // but for antialiasing; the same text in missing-glyph boxes must not be.
    constexpr int margin = 2;
    const QImage real = RenderText(text, WindowFont(), ink, background, margin);
    const QImage boxes = RenderMissingGlyphs(text, WindowFont(), ink, background, margin);
    real.save(ArtifactPath(name + "-expected.png"));
    boxes.save(ArtifactPath(name + "-missing-glyphs.png"));
    const QRect area = OnScreen(searchArea).adjusted(-margin, -margin, margin, margin);
    const ImageMatch drawn = FindPicture(shot, real, area, background, kTolerance);
    const ImageMatch missing = FindPicture(shot, boxes, area, background, kTolerance);
    const QString report = "real glyphs: " + Describe(drawn) + "; missing-glyph boxes: " + Describe(missing);
    qInfo("%s", qPrintable(report));
    QVERIFY2(drawn.Mismatch() <= kDrawn, qPrintable(report));
    QVERIFY2(missing.Mismatch() >= kNotDrawn, qPrintable(report));
  }

  void endsOnEscape() {
    QVERIFY(StartCalculator());
    QVERIFY(OpeningScreenshot("before-escape"));
    QVERIFY(Ok(Session().Key(program_.window, "Escape")));
    int status = 0;
    QVERIFY2(program_.process.WaitForExit(kStepTimeout, &status), "still running after Esc");
    QVERIFY2(WIFEXITED(status), "ended by a signal, not by returning");
    QVERIFY(Session().WaitUntilGone("^Talvesk$", kStepTimeout));
  }

  void helpFailureIsCaptionedWithTheExecutablesName() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString renamed = folder.filePath(QStringLiteral("Renamed"));
    QVERIFY(QFile::copy(QStringLiteral(TALVESK_PROGRAM), renamed));
    QVERIFY(QFile::setPermissions(renamed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QVERIFY(StartCalculator(renamed));  // the window keeps its own caption
    QImage opening;
    QVERIFY(OpeningScreenshot("renamed", &opening));
    const QColor background = opening.pixel(program_.geometry.topLeft() + QPoint(4, 4));
    QVERIFY(Ok(Session().Key(program_.window, "F1")));
    const std::optional<unsigned long> box = Session().FindWindow("^Renamed$", kStepTimeout);
    QVERIFY2(box, "no window captioned Renamed after F1");
    const std::optional<QRect> boxGeometry = Session().Geometry(*box);
    QVERIFY(boxGeometry);
    QVERIFY2(Session().FindWindow("^Talvesk$", kStepTimeout), "the calculator window lost its caption");

    // The box's text, in its owner's font on the window colour; waited for, as the
    // box may be mapped a moment before it paints.
    const QImage message = RenderText(QStringLiteral("启动帮助失败。"), WindowFont(), Qt::black, background, 2);
    const auto find = [&](const QImage& s) { return FindPicture(s, message, *boxGeometry, background, kTolerance); };
    QImage shot;
    const bool shown = Screenshot("help-failure", [&](const QImage& s) { return find(s).Mismatch() <= kDrawn; }, &shot);
    QVERIFY2(shown, qPrintable("the message is not drawn: " + Describe(find(shot))));

    QVERIFY(Ok(Session().Key(*box, "Return")));
    QVERIFY2(Session().WaitUntilGone("^Renamed$", kStepTimeout), "the message box stayed after Enter");
    QVERIFY2(program_.process.Running(), "closing the message box ended the program");
    QVERIFY(Ok(Session().Key(program_.window, "Escape")));
    QVERIFY2(program_.process.WaitForExit(kStepTimeout), "still running after Esc");
  }

 private:
  // Starts `executable` and waits for its calculator window to show.
  bool StartCalculator(const QString& executable = QStringLiteral(TALVESK_PROGRAM)) {
    program_.logPath = ArtifactPath(QFileInfo(executable).fileName() + ".log").toStdString();
    const std::optional<unsigned long> window =
        StartCalculatorProgram(&program_.process, executable.toStdString(), program_.logPath);
    if (!window) return false;
    const std::optional<QRect> geometry = Session().Geometry(*window);
    if (!geometry) {
      qWarning("xdotool gave no geometry for window %lu", *window);
      return false;
    }
    program_.window = *window;
    program_.geometry = *geometry;
    return true;
  }

  // Window pixels to screen pixels.
  QRect OnScreen(const QRect& inWindow) const { return inWindow.translated(program_.geometry.topLeft()); }
  // A control's rectangle on the screen, from its place in dialog units.
  QRect ControlOnScreen(int x, int y, int cx, int cy) const { return OnScreen(FromDialogUnits(x, y, cx, cy)); }

  // The screen once the calculator window has painted: the window covers its place
  // and the red hint is there.
  bool OpeningScreenshot(const QString& name, QImage* shot = nullptr) {
    const QRect window = program_.geometry;
    const QRgb root = root_;
    const auto painted = [window, root](const QImage& s) {
      return s.pixel(window.center()) != root && s.pixel(window.topLeft()) != root &&
             s.pixel(window.bottomRight()) != root && !BoundingBox(s.copy(window), IsReddish).isEmpty();
    };
    return Screenshot(name, painted, shot);
  }

  QRgb root_ = 0;
  Program program_;
};

int main(int argc, char** argv) {
  RealWindowTest test;
  return RunOnPrivateServer(argc, argv, QString(), /*windowManager=*/false, &test);
}

#include "real_window_test.moc"
