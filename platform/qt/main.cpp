// The program's entry point: the platform starts the one application object.
#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"

namespace {

// Qt platforms that show windows without a display server of their own.
constexpr const char* kPlatformsWithoutServer[] = {"offscreen", "minimal", "vnc", "linuxfb", "eglfs", "vkkhrdisplay"};

bool HasDisplay() {
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
  // QT_QPA_PLATFORM may name several platforms, each with options: "offscreen:size=...".
  const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
  for (const QByteArray& platform : platforms.split(';')) {
    const QByteArray name = platform.left(platform.indexOf(':')).trimmed();
    for (const char* serverless : kPlatformsWithoutServer)
      if (name == serverless) return true;
  }
  return false;
}

// Without a desktop Qt only says, in English, to reinstall it and aborts: say what is
// missing instead, in both languages, and end with an ordinary failure.
[[noreturn]] void RefuseWithoutDesktop(const char* program) {
  const QByteArray name = QFileInfo(QString::fromLocal8Bit(program)).completeBaseName().toUtf8();
  std::fprintf(stderr,
               "%s 需要图形桌面：请在桌面会话中启动（没有可用的显示）。\n"
               "%s needs a graphical desktop: start it from a desktop session (no display is available).\n",
               name.constData(), name.constData());
  std::fflush(stderr);
  std::_Exit(1);
}

const char* programPath = "";

// A display that is named but cannot be reached fails inside Qt's start-up, with a
// fatal message: that message, then the same advice and status.
void OnStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  if (type == QtFatalMsg) RefuseWithoutDesktop(programPath);
}

}  // namespace

int main(int, char** argv) {
  if (!HasDisplay()) RefuseWithoutDesktop(argv[0]);
  programPath = argv[0];
  int qtArgc = 1;  // the program takes no command line: Qt sees only its name
  const QtMessageHandler previous = qInstallMessageHandler(OnStartupMessage);
  QApplication application(qtArgc, argv);
  qInstallMessageHandler(previous);
  return RunApplication();
}
