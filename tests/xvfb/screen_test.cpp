/*
 * Runs a test object against a private X server and gives it the common steps: starting the
 * program, waiting for the screen to settle and saving what was grabbed. RunOnPrivateServer sets
 * the file-wide session and artifact prefix that the other functions read, so Session() may be
 * called only while it runs the tests.
 */
#include "tests/xvfb/screen_test.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

XSession* session = nullptr;  // set by RunOnPrivateServer before the application connects
QString artifactPrefix;

}  // namespace

// Sized in pixels, so the screen's DPI does not change it.
QFont WindowFont() {
  QFont font(QString::fromLatin1(kWindowFontFamily));
  font.setPixelSize(kWindowFontPixels);
  return font;
}

// Leaves some room for blended edges: (255, 90, 90) counts, (255, 128, 128) does not.
bool IsReddish(QRgb c) { return qRed(c) >= 200 && qGreen(c) < 100 && qBlue(c) < 100; }

bool Ok(const ToolResult& result) {
  if (result.finished && result.exitCode == 0) return true;
  qWarning("tool: %s", result.Describe().c_str());
  return false;
}

QString Describe(const ImageMatch& match) {
  return QStringLiteral("%1 of %2 ink pixels differ at (%3,%4)")
      .arg(match.mismatched).arg(match.inkPixels).arg(match.topLeft.x()).arg(match.topLeft.y());
}

XSession& Session() { return *session; }

QString ArtifactPath(const QString& name) {
  return QStringLiteral(TALVESK_XVFB_ARTIFACTS "/") + artifactPrefix + name;
}

bool Screenshot(const QString& name, const std::function<bool(const QImage&)>& ready, QImage* shot) {
  bool settled = false;
  const QImage grab = GrabSettledScreen(ready, kStepTimeout, &settled);
  // Saved and handed out on a timeout too, so a failed wait leaves its last picture.
  grab.save(ArtifactPath(name + ".png"));
  if (!settled) qWarning("the screen did not show what %s waits for in time", qPrintable(name));
  if (shot) *shot = grab;
  return settled;
}

std::optional<unsigned long> StartCalculatorProgram(ChildProcess* program, const std::string& executable,
                                                    const std::string& logPath) {
  QFile::remove(QString::fromStdString(logPath));
  std::string error;
  if (!program->Start({executable}, Session().ClientEnvironment(), logPath, &error)) {
    qWarning("%s", error.c_str());
    return std::nullopt;
  }
  // Found by caption, not file name, so a renamed copy works too. On a timeout the process is left
  // running for the owner of `program` to stop.
  const std::optional<unsigned long> window = Session().FindWindow("^Talvesk$", kStartTimeout);
  if (!window) qWarning("no window captioned Talvesk showed in time");
  return window;
}

int RunOnPrivateServer(int argc, char** argv, const QString& prefix, bool windowManager, QObject* test) {
  // Set first, because the server logs below are named through ArtifactPath.
  artifactPrefix = prefix;
  QDir().mkpath(QStringLiteral(TALVESK_XVFB_ARTIFACTS));
  XSession x;
  std::string error;
  if (!x.Start(ArtifactPath(QStringLiteral("xvfb.log")).toStdString(), &error) ||
      (windowManager && !x.StartWindowManager(ArtifactPath(QStringLiteral("openbox.log")).toStdString(), &error))) {
    std::fprintf(stderr, "cannot start the X server: %s\n", error.c_str());
    return 1;
  }
  // Must precede the application, which reads DISPLAY when it is constructed. An empty value means
  // the variable is to be unset.
  for (const auto& [name, value] : x.ClientEnvironment()) {
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
  }
  session = &x;
  int result = 1;
  {
    // The inner block destroys the application, and with it its X connection, while `x` still
    // exists.
    QGuiApplication application(argc, argv);
    result = QTest::qExec(test, argc, argv);
  }
  session = nullptr;
  return result;
}
