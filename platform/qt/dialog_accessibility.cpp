#include "platform/qt/dialog_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <QWidget>

#include "platform/control_names.h"
#include "platform/qt/qt_bridge.h"

namespace {

// The property that marks a dialog's window for the interface below.
constexpr const char kDialogWindow[] = "talveskDialogWindow";

// The dialog window as Qt's accessibility sees it, less its hidden children: Qt's own
// widget interface lists hidden children too (marked invisible), and a control created
// hidden and never shown is nothing the user can reach.
class DialogInterface : public QAccessibleWidget {
 public:
  explicit DialogInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

  int childCount() const override { return static_cast<int>(ShownChildren().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> shown = ShownChildren();
    return index >= 0 && index < shown.size() ? shown[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(ShownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
  }

 private:
  // Looked at on every call, so that a control shown or hidden later is seen as it is.
  QList<QAccessibleInterface*> ShownChildren() const {
    QList<QAccessibleInterface*> shown;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* child = QAccessibleWidget::child(i);
      if (!child) continue;
      const QObject* object = child->object();
      const bool hidden = object && object->isWidgetType() && static_cast<const QWidget*>(object)->isHidden();
      if (!hidden) shown << child;
    }
    return shown;
  }
};

QAccessibleInterface* DialogInterfaceFor(const QString&, QObject* object) {
  const bool dialog = object && object->isWidgetType() && object->property(kDialogWindow).toBool();
  return dialog ? new DialogInterface(static_cast<QWidget*>(object)) : nullptr;
}

}  // namespace

void SetUpDialogAccessibility(QWidget* window, const DialogTemplate& dialog,
                              const std::vector<QWidget*>& controls) {
  static const bool installed = (QAccessible::installFactory(&DialogInterfaceFor), true);
  (void)installed;
  window->setProperty(kDialogWindow, true);
  // While a screen reader listens, Qt answers the events sent as the window is built
  // with a plain widget interface and keeps it; drop that one, so that the next query
  // makes the dialog's own.
  QAccessibleInterface* current = QAccessible::queryAccessibleInterface(window);
  if (current && !dynamic_cast<DialogInterface*>(current))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));

  const std::vector<ControlName> names = NameControls(dialog.controls);
  for (std::size_t i = 0; i < names.size() && i < controls.size(); ++i)
    if (!names[i].name.empty()) controls[i]->setAccessibleName(ToQt(names[i].name.c_str()));
}
