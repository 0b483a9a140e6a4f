// The progress window: a long task run on a thread of its own while a window
// shows how far it has come and offers to cancel it. The Win32 backend's; the
// other backends define none (nothing built for them runs a long task in a
// window).
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

// Between the task, on its thread, and the window: what the task tells and
// what it is asked. Every member may be called from either thread, and none
// can fail.
class ProgressReport {
 public:
  // How far the task has come, 0 to 1; negative (as at the start) while it
  // cannot tell, and the bar then moves without measuring.
  void SetFraction(double fraction) { fraction_ = fraction; }
  double Fraction() const { return fraction_; }
  // The window's line of text.
  void SetText(std::string text);
  // For the window: true, and the line in `text`, when it changed since the
  // last call.
  bool TakeText(std::string& text);
  // The user asked the task to stop; the task reads it with Cancelled.
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

 private:
  std::atomic<double> fraction_{-1};
  std::atomic<bool> cancelled_{false};
  std::mutex textLock_;
  std::string text_;
  bool textChanged_ = false;
};

// The progress window's own texts, in UTF-8.
struct ProgressTexts {
  const char* caption;     // the window's
  const char* cancel;      // its one button's
  const char* cancelling;  // the line once the user has cancelled, while the task ends
};

// How long a task runs before the window shows: one that ends sooner shows none.
inline constexpr int kProgressWindowDelayMs = 500;

// Runs `task` on a thread of its own and returns once it has returned. This
// thread meanwhile keeps the program's windows answering and, once the task
// has run kProgressWindowDelayMs, shows the window: captioned texts.caption,
// centred on the screen, the task's line of text, a bar of its fraction and
// the button texts.cancel, which has the focus. The button, Esc, Enter and
// the close box cancel: the button is disabled, the line says
// texts.cancelling and the task's Cancelled() is true; the window stays
// until the task has returned. Where no thread can be had, the task runs
// here without a window. Returns whether the user cancelled.
bool RunWithProgressWindow(const ProgressTexts& texts, const std::function<void(ProgressReport&)>& task);
