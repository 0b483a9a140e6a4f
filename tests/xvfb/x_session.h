// A private X server (Xvfb) for the real-window tests, and the user's keyboard and
// mouse on it through xdotool. No window manager runs unless one is started: windows
// then have no frames and a window gets the keyboard only when it is given the focus.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "tests/xvfb/child_process.h"

inline constexpr QSize kScreenSize(1280, 1024);

class XSession {
 public:
  XSession() = default;
  ~XSession();  // stops the server and removes the runtime folder
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Starts Xvfb on a free display (it picks the number itself), 1280 x 1024 x 24,
  // local connections only, logging to `logPath`. Waits at most 20 s for it to accept
  // clients. False, with `error` set, on failure.
  bool Start(const std::string& logPath, std::string* error);
  void Stop() {  // also done when the object goes
    windowManager_.Stop();
    server_.Stop();
  }

  // Starts openbox with Debian's own configuration (not the user's) and waits at most
  // 10 s until it manages the screen. False, with `error` set, on failure.
  bool StartWindowManager(const std::string& logPath, std::string* error);

  const std::string& display() const { return display_; }  // ":N"

  // The environment of a Qt program shown on this server: DISPLAY, the xcb platform,
  // its own runtime folder, and none of the variables that would scale or restyle it.
  EnvironmentChanges ClientEnvironment() const;

  // Runs xdotool on this server, at most `timeout`.
  ToolResult XDoTool(const std::vector<std::string>& args, Milliseconds timeout = Milliseconds(45000)) const;

  // The first visible window whose name matches the regular expression, waiting up
  // to `timeout` for one to appear; nullopt when none did.
  std::optional<unsigned long> FindWindow(const std::string& namePattern, Milliseconds timeout) const;
  // Waits up to `timeout` until no visible window's name matches; true when so.
  bool WaitUntilGone(const std::string& namePattern, Milliseconds timeout) const;
  // The window's position on the screen and its size, without the frame a window
  // manager gives it; nullopt when xwininfo fails.
  std::optional<QRect> Geometry(unsigned long window) const;
  // A window property's values as xprop prints them, split at the commas: "0x3" for a
  // number, "_NET_WM_ACTION_CLOSE" for an atom. nullopt when the window has none.
  std::optional<std::vector<std::string>> Property(unsigned long window, const std::string& name) const;
  // The widths of the frame around the window (_NET_FRAME_EXTENTS: left, top, right,
  // bottom); nullopt when the window has none.
  std::optional<QMargins> FrameExtents(unsigned long window) const;

  // Input as a user gives it. Key and Type first give `window` the focus (there is no
  // window manager to do it), then press: `keys` in xdotool's names ("Escape",
  // "F1", "Return", "ctrl+a"), `text` character by character. Click moves the
  // pointer to a screen position and presses the left button there.
  ToolResult Focus(unsigned long window) const;
  ToolResult Key(unsigned long window, const std::string& keys) const;
  ToolResult Type(unsigned long window, const std::string& text) const;
  ToolResult Click(QPoint screenPosition, int button = 1) const;

 private:
  ChildProcess server_;
  ChildProcess windowManager_;
  std::string display_;
  std::string runtimeDir_;
};
