/*
 * Runs a private X server and an optional window manager as child processes, and drives and
 * inspects the windows on it by running command-line tools and reading what they print. Start
 * comes first: it learns the display number from the server through a pipe and stores it in
 * display_, which the later tool calls pass on as DISPLAY. Waiting for a window or for the window
 * manager is done by polling against a steady-clock deadline. Failures of the tools come back as
 * nullopt, false or the ToolResult itself.
 */
#include "tests/xvfb/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Variables that would change a Qt program's scale, style or platform behind the
// test's back.
constexpr const char* kForeignQtVariables[] = {
    "QT_SCALE_FACTOR",     "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
    "QT_FONT_DPI",         "QT_DEVICE_PIXEL_RATIO",   "QT_QPA_PLATFORMTHEME",        "QT_STYLE_OVERRIDE",
    "WAYLAND_DISPLAY",
};

// Reads the display number that Xvfb writes once it accepts clients.
bool ReadDisplayNumber(int fd, Milliseconds timeout, ChildProcess& server, std::string* number,
                       std::string* error) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      *error = "Xvfb gave no display number in time";
      return false;
    }
    // revents starts at 0, so a poll that times out or is interrupted by a signal falls through to
    // the check that the server still runs.
    pollfd in{fd, POLLIN, 0};
    // Short polls, so that an Xvfb that dies is noticed at once.
    if (poll(&in, 1, int(std::min<long long>(left, 100))) < 0 && errno != EINTR) {
      *error = std::string("poll: ") + std::strerror(errno);
      return false;
    }
    // POLLHUP counts too: once the write end is closed, read returns 0, which is how the end of
    // the server shows here.
    if (in.revents & (POLLIN | POLLHUP)) {
      char c;
      const ssize_t got = read(fd, &c, 1);
      // One byte is read per round, so "9", "9", newline gives "99". A newline before any digit
      // does not end the number.
      if (got == 1 && c == '\n' && !number->empty()) return true;
      if (got == 1 && c >= '0' && c <= '9') number->push_back(c);
      if (got == 0) {
        *error = "Xvfb ended without giving a display number";
        return false;
      }
    } else if (!server.Running()) {
      *error = "Xvfb ended before accepting clients";
      return false;
    }
  }
}

}  // namespace

XSession::~XSession() {
  // The window manager is a client of the server, so it goes first. A runtime folder that cannot
  // be removed is ignored, as a destructor has no way to report it.
  windowManager_.Stop();
  server_.Stop();
  std::error_code ignored;
  if (!runtimeDir_.empty()) std::filesystem::remove_all(runtimeDir_, ignored);
}

bool XSession::Start(const std::string& logPath, std::string* error) {
  int report[2];
  // Close-on-exec keeps the pipe's ends out of programs started later. Xvfb is told to write to
  // descriptor 3, so the child must get report[1] under that number.
  if (pipe2(report, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const bool started =
      server_.Start({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0",
                     std::to_string(kScreenSize.width()) + "x" + std::to_string(kScreenSize.height()) + "x24"},
                    {}, logPath, error, report[1]);
  // This process must drop its own copy of the write end, or the pipe would stay open after Xvfb
  // died and read would never report the end.
  close(report[1]);
  std::string number;
  const bool ready = started && ReadDisplayNumber(report[0], Milliseconds(20000), server_, &number, error);
  close(report[0]);
  if (!ready) {
    // Also reached when Xvfb runs but gave no number in time; it must not be left running.
    server_.Stop();
    return false;
  }
  display_ = ":" + number;

  // Qt wants a private runtime folder; without one it warns on every start.
  char folder[] = "/tmp/talvesk-xvfb-XXXXXX";
  // mkdtemp replaces the X's in place. Failure is not an error: runtimeDir_ stays empty and
  // ClientEnvironment leaves XDG_RUNTIME_DIR out.
  if (mkdtemp(folder)) runtimeDir_ = folder;
  return true;
}

bool XSession::StartWindowManager(const std::string& logPath, std::string* error) {
  // display_ is set by Start, which must have succeeded before this.
  const EnvironmentChanges environment{{"DISPLAY", display_}};
  if (!windowManager_.Start({"openbox", "--config-file", "/etc/xdg/openbox/rc.xml"}, environment, logPath, error))
    return false;
  // A window manager that manages the screen names its check window on the root.
  const auto deadline = Clock::now() + Milliseconds(10000);
  do {
    const ToolResult check = RunTool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, environment, Milliseconds(5000));
    // The exit status alone is not enough: xprop also ends with 0 when the root lacks the
    // property, and then prints no window id.
    if (check.exitCode == 0 && check.output.find("window id") != std::string::npos) return true;
    if (!windowManager_.Running()) {
      *error = "openbox ended at start";
      return false;
    }
    std::this_thread::sleep_for(Milliseconds(50));
  } while (Clock::now() < deadline);
  *error = "openbox did not manage the screen in time";
  return false;
}

EnvironmentChanges XSession::ClientEnvironment() const {
  EnvironmentChanges environment{{"DISPLAY", display_}, {"QT_QPA_PLATFORM", "xcb"}};
  if (!runtimeDir_.empty()) environment["XDG_RUNTIME_DIR"] = runtimeDir_;
  for (const char* name : kForeignQtVariables) environment[name] = "";
  return environment;
}

ToolResult XSession::XDoTool(const std::vector<std::string>& args, Milliseconds timeout) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunTool(argv, {{"DISPLAY", display_}}, timeout);
}

std::optional<unsigned long> XSession::FindWindow(const std::string& namePattern, Milliseconds timeout) const {
  // The search runs before the deadline is checked, so even a timeout of 0 looks once.
  const auto deadline = Clock::now() + timeout;
  do {
    // xdotool's own --sync would wait without a bound; poll instead.
    const ToolResult found = XDoTool({"search", "--onlyvisible", "--name", namePattern});
    unsigned long window = 0;
    // xdotool prints one decimal id per line; the extraction stops at the first, and fails on
    // empty output.
    if (found.exitCode == 0 && std::istringstream(found.output) >> window) return window;
    std::this_thread::sleep_for(Milliseconds(50));
  } while (Clock::now() < deadline);
  return std::nullopt;
}

bool XSession::WaitUntilGone(const std::string& namePattern, Milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  do {
    // All three conditions below are needed, so that a search that was cut short or failed
    // otherwise is not taken for a window that has gone.
    const ToolResult found = XDoTool({"search", "--onlyvisible", "--name", namePattern});
    // xdotool search ends with 1 when nothing matches.
    if (found.finished && found.exitCode == 1 && found.output.empty()) return true;
    std::this_thread::sleep_for(Milliseconds(50));
  } while (Clock::now() < deadline);
  return false;
}

std::optional<QRect> XSession::Geometry(unsigned long window) const {
  // xwininfo's absolute corner is the window's own, inside any frame (xdotool's
  // position is off by the frame under a reparenting window manager).
  const ToolResult info = RunTool({"xwininfo", "-id", std::to_string(window)}, {{"DISPLAY", display_}},
                                  Milliseconds(5000));
  if (info.exitCode != 0) return std::nullopt;
  std::map<std::string, int> values;
  std::istringstream lines(info.output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // The colon found above is not a space, so this search ends there at the latest. "  Width:
    // 640" is stored as "Width" with 640; a value that is no number becomes 0, which matters only
    // for the four keys read below.
    const std::size_t first = line.find_first_not_of(' ');
    values[line.substr(first, colon - first)] = std::atoi(line.c_str() + colon + 1);
  }
  const char* keys[] = {"Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"};
  for (const char* key : keys)
    if (!values.count(key)) return std::nullopt;
  return QRect(values[keys[0]], values[keys[1]], values[keys[2]], values[keys[3]]);
}

std::optional<std::vector<std::string>> XSession::Property(unsigned long window, const std::string& name) const {
  const ToolResult printed =
      RunTool({"xprop", "-id", std::to_string(window), name}, {{"DISPLAY", display_}}, Milliseconds(5000));
  // "NAME(TYPE) = a, b, c"; a property the window lacks is "NAME:  not found."
  const std::size_t equals = printed.output.find(" = ");
  // Properties that xprop prints without " = ", such as window ids, give nullopt as well.
  if (printed.exitCode != 0 || equals == std::string::npos) return std::nullopt;
  std::vector<std::string> values;
  std::istringstream list(printed.output.substr(equals + 3));
  for (std::string value; std::getline(list, value, ',');) {
    // "0, 0, 24, 5" and its newline become four bare values; pieces that hold only blanks are
    // dropped. A comma inside a quoted string splits it too.
    const std::size_t first = value.find_first_not_of(" \n");
    const std::size_t last = value.find_last_not_of(" \n");
    if (first != std::string::npos) values.push_back(value.substr(first, last - first + 1));
  }
  return values;
}

std::optional<QMargins> XSession::FrameExtents(unsigned long window) const {
  // Left, right, top, bottom.
  const std::optional<std::vector<std::string>> extents = Property(window, "_NET_FRAME_EXTENTS");
  if (!extents || extents->size() != 4) return std::nullopt;
  int widths[4];
  for (int i = 0; i < 4; ++i) widths[i] = std::atoi((*extents)[i].c_str());
  // The property's order is not that of QMargins, which takes left, top, right, bottom: 1, 2, 24,
  // 5 becomes QMargins(1, 24, 2, 5).
  return QMargins(widths[0], widths[2], widths[1], widths[3]);
}

ToolResult XSession::Focus(unsigned long window) const {
  // --sync waits until the focus has really moved, so that keys sent next reach this window;
  // XDoTool's default timeout bounds the wait.
  return XDoTool({"windowfocus", "--sync", std::to_string(window)});
}

ToolResult XSession::Key(unsigned long window, const std::string& keys) const {
  const ToolResult focus = Focus(window);
  if (focus.exitCode != 0) return focus;
  // Real key events (XTEST) to the focused window: Qt ignores synthetic ones that
  // xdotool's --window option would send.
  return XDoTool({"key", "--delay", "30", keys});
}

ToolResult XSession::Type(unsigned long window, const std::string& text) const {
  const ToolResult focus = Focus(window);
  // Without the focus the text would go to some other window, so nothing is typed and the caller
  // gets the failed focus call's result.
  if (focus.exitCode != 0) return focus;
  // The time limit grows with the text, as each character is followed by a delay: 20 bytes get
  // 5000 + 2000 = 7000 ms. size() counts bytes, so UTF-8 Chinese gets more time per character.
  return XDoTool({"type", "--delay", "30", text}, Milliseconds(5000 + 100 * text.size()));
}

ToolResult XSession::Click(QPoint screenPosition, int button) const {
  // Both steps go in one xdotool run, the click after the pointer has moved. Unlike Key and Type,
  // this sets no focus.
  return XDoTool({"mousemove", "--sync", std::to_string(screenPosition.x()), std::to_string(screenPosition.y()),
                  "click", std::to_string(button)});
}
