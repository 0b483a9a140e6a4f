#include "platform/qt/dialog_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <span>
#include <vector>

#include "platform/qt/qt_bridge.h"

namespace {

using Controls = std::span<const ControlTemplate>;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// The property that marks a dialog's window for the interface below.
constexpr const char kDialogWindow[] = "talveskDialogWindow";

// A control's rectangle in dialog units; right and bottom lie just outside it.
struct Box {
  int left, top, right, bottom;
};

Box BoxOf(const ControlTemplate& control) {
  return {control.x, control.y, control.x + control.cx, control.y + control.cy};
}

bool Holds(const Box& outer, const Box& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

bool Shown(const ControlTemplate& control) { return (control.style & kVisible) != 0; }

// A label the user can read: shown, and with some text.
bool IsReadableLabel(const ControlTemplate& control) {
  return control.kind == ControlKind::Text && Shown(control) && control.text && *control.text;
}

// The text Qt shows for a group box title or a button text: "&x" is x underlined,
// "&&" is one '&'.
QString WithoutMnemonics(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// The group box that frames control `index`: the smallest shown group box whose
// rectangle holds the control's. kNone when no group box does.
std::size_t GroupOf(Controls controls, std::size_t index) {
  const Box box = BoxOf(controls[index]);
  std::size_t group = kNone;
  long long groupArea = 0;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlTemplate& candidate = controls[i];
    if (i == index || candidate.kind != ControlKind::GroupBox || !Shown(candidate)) continue;
    if (!Holds(BoxOf(candidate), box)) continue;
    const long long area = static_cast<long long>(candidate.cx) * candidate.cy;
    if (group == kNone || area < groupArea) {
      group = i;
      groupArea = area;
    }
  }
  return group;
}

// A dialog's controls with the group box that frames each, worked out once.
struct Layout {
  explicit Layout(Controls all) : controls(all) {
    for (std::size_t i = 0; i < controls.size(); ++i) groups.push_back(GroupOf(controls, i));
  }
  Controls controls;
  std::vector<std::size_t> groups;
};

// The texts of the readable labels that name edit `id` in `relation` (labelFor or
// headingFor), in template order.
QStringList LabelsOf(Controls controls, int id, std::span<const int> ControlTemplate::*relation) {
  QStringList texts;
  for (const ControlTemplate& label : controls)
    if (IsReadableLabel(label) && std::ranges::find(label.*relation, id) != (label.*relation).end())
      texts << ToQt(label.text);
  return texts;
}

QString AccessibleNameOf(const Layout& layout, std::size_t index) {
  const ControlTemplate& control = layout.controls[index];
  const auto textOf = [&layout](std::size_t i) { return i == kNone ? QString() : ToQt(layout.controls[i].text); };
  const QString group = WithoutMnemonics(textOf(layout.groups[index]));
  QStringList parts;
  switch (control.kind) {
    case ControlKind::GroupBox:
      parts << WithoutMnemonics(ToQt(control.text));
      break;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
      parts << group << WithoutMnemonics(ToQt(control.text));
      break;
    case ControlKind::Edit:
      parts << group << LabelsOf(layout.controls, control.id, &ControlTemplate::labelFor)
            << LabelsOf(layout.controls, control.id, &ControlTemplate::headingFor);
      break;
    case ControlKind::Text:
    case ControlKind::Icon:
      break;
  }
  parts.removeAll(QString());
  return parts.join(QStringLiteral(", "));
}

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

  const Layout layout(dialog.controls);
  for (std::size_t i = 0; i < dialog.controls.size() && i < controls.size(); ++i) {
    const QString name = AccessibleNameOf(layout, i);
    if (!name.isEmpty()) controls[i]->setAccessibleName(name);
  }
}
