// What a screen reader finds in the program's windows: every edit, push button and
// group box named from the texts the user sees around it, and no hidden field.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "platform/resources.h"
#include "tests/shared/accessible_names.h"
#include "ui/about_dlg.h"
#include "tests/window/window_test.h"
#include "ui/payplan_dlg.h"

namespace {

// One control as a screen reader announces it.
struct Announced {
  QAccessible::Role role;
  int id;
  const char* name;
};

constexpr auto kEdit = QAccessible::EditableText;
constexpr auto kButton = QAccessible::PushButton;
constexpr auto kGroup = QAccessible::Grouping;

// The calculator window's names (tests/shared/, which the web page's test reads too).
std::vector<Announced> CalculatorNames() {
  const auto role = [](std::string_view kind) { return kind == "edit" ? kEdit : kind == "button" ? kButton : kGroup; };
  std::vector<Announced> rows;
  for (const auto& row : window_cases::kCalculatorNames) rows.push_back({role(row.kind), row.id, row.name});
  return rows;
}

// The About box: its button, in no group.
constexpr Announced kAbout[] = {
    {kButton, IDOK, "确定"},
};

QString Line(QAccessible::Role role, int id, const QString& name) {
  const char* kind = role == kEdit ? "edit" : role == kButton ? "button" : role == kGroup ? "group" : "other";
  return QStringLiteral("%1 %2: %3").arg(QLatin1String(kind)).arg(id).arg(name);
}

QStringList Lines(std::span<const Announced> table) {
  QStringList lines;
  for (const Announced& row : table) lines << Line(row.role, row.id, QString::fromUtf8(row.name));
  lines.sort();
  return lines;
}

int IdOf(const QAccessibleInterface* node) {
  return ControlIdOf(qobject_cast<const QWidget*>(node->object()));
}

// Every interface below `node`, depth first, checking on the way that each child
// knows its parent and its place among its siblings.
void Walk(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& found) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    QVERIFY2(child, qPrintable(QStringLiteral("no child %1 of %2").arg(i).arg(node->text(QAccessible::Name))));
    QCOMPARE(child->parent(), node);
    QCOMPARE(node->indexOfChild(child), i);
    found.push_back(child);
    Walk(child, found);
    if (QTest::currentTestFailed()) return;
  }
}

// Checks that `announced` is exactly `expected`, listing what is missing and what
// is not expected, readably.
void CheckAnnounced(const QStringList& announced, const QStringList& expected) {
  QStringList missing, unexpected;
  for (const QString& line : expected)
    if (!announced.contains(line)) missing << line;
  for (const QString& line : announced)
    if (!expected.contains(line)) unexpected << line;
  QVERIFY2(missing.isEmpty() && unexpected.isEmpty() && announced.size() == expected.size(),
           qPrintable(QStringLiteral("\nmissing:\n  %1\nnot expected:\n  %2")
                          .arg(missing.join(QStringLiteral("\n  ")), unexpected.join(QStringLiteral("\n  ")))));
}

// The edits, push buttons and group boxes a screen reader finds in `window`, sorted.
QStringList AnnouncedIn(QWidget* window) {
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
  std::vector<QAccessibleInterface*> found;
  Walk(root, found);
  QStringList lines;
  for (QAccessibleInterface* node : found) {
    const QAccessible::Role role = node->role();
    if (role == kEdit || role == kButton || role == kGroup) lines << Line(role, IdOf(node), node->text(QAccessible::Name));
  }
  lines.sort();
  return lines;
}

}  // namespace

class AccessibilityTest : public WindowTest {
  Q_OBJECT

 private slots:
  void calculatorWindowNamesEveryFieldButtonAndGroup() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
      QVERIFY(root);
      QCOMPARE(root->role(), QAccessible::Dialog);
      QCOMPARE(root->text(QAccessible::Name), QStringLiteral("Talvesk"));
      const QStringList announced = AnnouncedIn(window);
      CheckAnnounced(announced, Lines(CalculatorNames()));
      QCOMPARE(announced.filter(QStringLiteral("edit ")).size(), 32);
    });
  }

  void hiddenFieldsStayOutOfTheTree() {
    CPayPlanDlg dlg(customPlanMemory);
    RunModal(dlg, [](QWidget* window) {
      // Whatever the commands have written into them.
      for (int id : kHiddenFields) {
        QVERIFY(Edit(window, id) && Edit(window, id)->isHidden());
        Edit(window, id)->setText(QStringLiteral("12.34"));
      }
      QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
      std::vector<QAccessibleInterface*> found;
      Walk(root, found);
      for (QAccessibleInterface* node : found) {
        QVERIFY2(!IsHiddenField(IdOf(node)), qPrintable(QString::number(IdOf(node))));
        QVERIFY(!node->state().invisible);
      }
      // Nor can a screen reader reach them by position.
      for (int id : kHiddenFields) {
        const QRect rect = Edit(window, id)->rect().translated(Edit(window, id)->mapToGlobal(QPoint(0, 0)));
        QAccessibleInterface* there = root->childAt(rect.center().x(), rect.center().y());
        QVERIFY2(!there || IdOf(there) != id, qPrintable(QString::number(id)));
      }
      // Everything else the window holds is there: each shown control of its template.
      const DialogTemplate* layout = FindDialogTemplate(IDD_PAYPLAN_DIALOG);
      QVERIFY(layout);
      const auto shown = std::count_if(layout->controls.begin(), layout->controls.end(),
                                       [](const ControlTemplate& control) { return control.style & kVisible; });
      QCOMPARE(root->childCount(), int(shown));
    });
  }

  void aboutBoxNamesItsButton() {
    CAboutDlg about;
    RunModal(about, [](QWidget* window) {
      QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
      QCOMPARE(root->role(), QAccessible::Dialog);
      QCOMPARE(root->text(QAccessible::Name), QStringLiteral("关于 Talvesk"));
      CheckAnnounced(AnnouncedIn(window), Lines(kAbout));
    });
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
