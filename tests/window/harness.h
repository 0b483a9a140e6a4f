// Drives the program's real windows on Qt's offscreen platform: runs a dialog's modal
// loop with a test body inside it, finds controls by number and answers message
// boxes the way a user would.
#pragma once

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/afxwin.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_bridge.h"

// How long (ms) a wait for a window or widget may take before the test fails: a wait
// ends as soon as what it waits for is there, so only a failing run waits this long.
inline constexpr int kPatience = 45000;

// The application object of the tests: routes F1 as the program does and records
// what reaches the help engine.
class TestApp : public CWinApp {
 public:
  struct HelpRequest {
    DWORD data;
    UINT command;
    QString file;
  };
  void WinHelp(DWORD data, UINT command) override;
  std::vector<HelpRequest> helpRequests;

  DECLARE_MESSAGE_MAP()
};

// Runs `body` once a visible widget that `find` returns exists, polling the event
// loop; the caller's own code (a click, DoModal) then runs the loop that lets it
// happen. Deleting the returned timer gives up waiting.
QTimer* WhenReady(std::function<QWidget*()> find, std::function<void(QWidget*)> body);
// Gives up every wait still pending (a failed check can leave one behind).
void CancelPendingWaits();

// The modal window of `dialog` while it runs: runs DoModal, calls `body` inside its
// loop, and ends the dialog with Esc if the body left it open. Returns DoModal's result.
int RunModal(CDialog& dialog, std::function<void(QWidget* window)> body);

// The widget of control `id` in a dialog window.
QWidget* Control(QWidget* window, int id);
QLineEdit* Edit(QWidget* window, int id);
QPushButton* Button(QWidget* window, int id);
QString Text(QWidget* window, int id);

// What a message box showed.
struct SeenBox {
  QString caption;
  QString text;        // as shown, one '\n' per line break
  QByteArray source;   // the bytes the program passed
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QWidget* owner = nullptr;
};

// Waits for the next message box, records it and closes it by clicking its button.
// Use: MessageBoxAnswer answer; <action that opens the box>; then check answer.seen.
class MessageBoxAnswer {
 public:
  MessageBoxAnswer();
  ~MessageBoxAnswer();
  MessageBoxAnswer(const MessageBoxAnswer&) = delete;
  MessageBoxAnswer& operator=(const MessageBoxAnswer&) = delete;
  std::vector<SeenBox> seen;

 private:
  QPointer<QTimer> waiting_;
};

// Types `text` into an edit after clearing it (Ctrl+A, Delete), as a user does.
void TypeInto(QLineEdit* edit, const QString& text);
// Clicks a button with the mouse.
void Click(QPushButton* button);
