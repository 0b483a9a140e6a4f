/*
 * Drives a dialog from inside its own modal loop. Since DoModal blocks its caller, a polling timer
 * is started first; the loop then fires it, and it runs the test body once the window is visible.
 * Message boxes are answered by the same kind of wait, so a MessageBoxAnswer has to exist before
 * the action that opens the box. Pending timers share one parent object, through which they can be
 * cancelled together.
 */
#include "tests/window/harness.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
  ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

void TestApp::WinHelp(DWORD data, UINT command) {
  helpRequests.push_back({data, command, QString::fromUtf8(m_helpFilePath.GetString())});
  CWinApp::WinHelp(data, command);
}

namespace {
QObject& PendingWaits() {
  // Created on first use and owned by qApp, so the application object must exist before the first
  // wait.
  static QObject* pending = new QObject(qApp);
  return *pending;
}
}  // namespace

void CancelPendingWaits() { qDeleteAll(PendingWaits().children()); }

QTimer* WhenReady(std::function<QWidget*()> find, std::function<void(QWidget*)> body) {
  auto* timer = new QTimer(&PendingWaits());
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, find, body] {
    QWidget* widget = find();
    if (!widget || !widget->isVisible()) return;
    // Stopped before the body runs, because the body may spin the event loop and a live timer
    // would start it again. Deletion is deferred since this lambda is still running from the
    // timer's signal.
    timer->stop();
    timer->deleteLater();
    body(widget);
  });
  timer->start();
  return timer;
}

int RunModal(CDialog& dialog, std::function<void(QWidget* window)> body) {
  QPointer<QTimer> waiting = WhenReady([&dialog] { return WidgetOf(&dialog); },
            [body](QWidget* window) {
              if (!QTest::qWaitForWindowExposed(window, kPatience)) qWarning("window not exposed");
              body(window);
              // Without this, a body that returns early would leave DoModal running.
              if (window->isVisible()) QTest::keyClick(window, Qt::Key_Escape);
            });
  const int result = dialog.DoModal();
  delete waiting;  // still there only if the window never appeared
  return result;
}

QWidget* Control(QWidget* window, int id) {
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (ControlIdOf(child) == id && id != IDC_STATIC) return child;
  return nullptr;
}

QLineEdit* Edit(QWidget* window, int id) { return qobject_cast<QLineEdit*>(Control(window, id)); }
QPushButton* Button(QWidget* window, int id) { return qobject_cast<QPushButton*>(Control(window, id)); }

QString Text(QWidget* window, int id) {
  QLineEdit* edit = Edit(window, id);
  return edit ? edit->text() : QStringLiteral("<no edit %1>").arg(id);
}

// The wait's callback captures this object, so it must not outlive it.
MessageBoxAnswer::~MessageBoxAnswer() { delete waiting_; }

MessageBoxAnswer::MessageBoxAnswer() {
  waiting_ = WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
            [this](QWidget* widget) {
              auto* box = static_cast<QMessageBox*>(widget);
              SeenBox seenBox{box->windowTitle(), box->text(), box->property("sourceText").toByteArray(),
                              box->icon(), {}, box->parentWidget()};
              for (QAbstractButton* button : box->buttons()) seenBox.buttons << button->text();
              // Recorded before the click, which closes the box.
              seen.push_back(seenBox);
              if (!box->buttons().isEmpty()) QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
            });
}

void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  // Latin characters key by key; others (Chinese, full-width digits) arrive from an
  // input method as committed text, as they do for a user.
  for (const QChar c : text) {
    // '5' (0x35) is sent as a key, full-width '５' (0xFF15) as committed text.
    if (c.unicode() < 0x80) {
      QTest::keyClicks(edit, QString(c));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(edit, &commit);
    }
  }
}

void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
