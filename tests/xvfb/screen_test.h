// What the real-window tests share: the private X server each test program runs on,
// the calculator window's font and dialog units there, the thresholds for comparing
// a grab with a rendered reference, and grabs kept by name in the build tree.
#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "tests/xvfb/screen_image.h"
#include "tests/xvfb/x_session.h"

// The calculator window's font, AR PL UMing CN at 16 px here, has base units of
// 8 x 16 pixels: a dialog unit is 2 pixels either way.
inline constexpr const char* kWindowFontFamily = "AR PL UMing CN";
inline constexpr int kWindowFontPixels = 16;
constexpr QRect FromDialogUnits(int x, int y, int cx, int cy) { return QRect(2 * x, 2 * y, 2 * cx, 2 * cy); }
QFont WindowFont();

// How long a wait may take before it fails. Every wait ends as soon as the screen
// shows what it waits for, so only a failing run waits this long: generous, since
// on two busy cores a Qt program may take many seconds to start and to paint.
inline constexpr auto kStartTimeout = std::chrono::seconds(90);
inline constexpr auto kStepTimeout = std::chrono::seconds(45);

// Two colours are the same to within what antialiasing changes.
inline constexpr int kTolerance = 48;
// A text is drawn when at most this share of its ink pixels differ from the reference
// (none do, in practice).
inline constexpr double kDrawn = 0.02;

// Red as the window draws it: thin strokes are all antialiased, so hardly a pixel of
// them is pure red, but their middles are red with little green or blue.
bool IsReddish(QRgb c);

// True when the tool ended with status 0; otherwise says what it did, as a warning.
bool Ok(const ToolResult& result);

QString Describe(const ImageMatch& match);  // one line for failure messages

// The server that RunOnPrivateServer started.
XSession& Session();

// A file in the build tree's screenshots/ folder, named with the test program's
// prefix.
QString ArtifactPath(const QString& name);

// Grabs the screen until `ready` holds and the picture stays the same (see
// GrabSettledScreen), and saves it as ArtifactPath(NAME.png). False when it did not
// get there in time; `shot` then holds the last grab.
bool Screenshot(const QString& name, const std::function<bool(const QImage&)>& ready, QImage* shot = nullptr);

// Starts `executable` on the server, its output going to `logPath` (emptied first),
// and waits for its window captioned Talvesk; nullopt, with a warning, when it did not
// start or show that window in time.
std::optional<unsigned long> StartCalculatorProgram(ChildProcess* program, const std::string& executable,
                                                    const std::string& logPath);

// Starts a private Xvfb (and openbox on it when `windowManager`), connects this
// process to it in the program's own settings, so that references are rendered and
// the screen is grabbed as the program sees it, and runs `test` under QTest. The
// server stops only after the application has let go of it. Returns QTest's result,
// or 1 when the server or the window manager did not start.
int RunOnPrivateServer(int argc, char** argv, const QString& artifactPrefix, bool windowManager, QObject* test);
