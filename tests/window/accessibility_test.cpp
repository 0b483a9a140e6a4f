// What a screen reader finds in the program's windows: every edit, push button and
// group box named from the texts the user sees around it, and no hidden field.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <span>

#include "platform/resources.h"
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

// The calculator window: the group's title, the row's label and the column's heading.
// The entry form's fields have no heading (the hint above them is no column's), and
// the grids' lower rows share the heading of the top one.
constexpr Announced kCalculator[] = {
    {kGroup, IDC_STATIC, "输入详细薪酬"},
    {kEdit, IDC_WAGES, "输入详细薪酬, 工资总额<工薪>/月"},
    {kEdit, IDC_CORVISH_ALLOWANCE, "输入详细薪酬, Corvish津贴/月"},
    {kEdit, IDC_OFFICE_REMUNERATION, "输入详细薪酬, 机关酬金/月"},
    {kEdit, IDC_SUBSIDY_PER_MONTH, "输入详细薪酬, 新教工补贴<金额>/月"},
    {kEdit, IDC_SUBSIDY_MONTHS, "输入详细薪酬, 新教工补贴<预计发放总月份>"},
    {kEdit, IDC_DEPARTMENT_REMUNERATION, "输入详细薪酬, 部门酬金<预计>/月"},
    {kEdit, IDC_HOUSING_FUND, "输入详细薪酬, 公积金/月"},
    {kEdit, IDC_SOCIAL_SECURITY, "输入详细薪酬, 社保金/月"},
    {kEdit, IDC_INSURANCE, "输入详细薪酬, 保险金/月"},
    {kEdit, IDC_GOVERNMENT_ALLOWANCE, "输入详细薪酬, 政府津贴/月"},
    {kEdit, IDC_COMMUNICATION_SUBSIDY, "输入详细薪酬, 通讯补贴/月"},

    {kGroup, IDC_STATIC, "生成最佳分配方案"},
    {kButton, IDC_CALC_BEST, "生成最佳分配方案, 计算"},
    {kButton, IDC_CALC_NOTES, "生成最佳分配方案, 计算说明"},
    {kEdit, IDC_BEST_ANNUAL_INCOME, "生成最佳分配方案, 年薪, 税前收入"},
    {kEdit, IDC_BEST_ANNUAL_TAX, "生成最佳分配方案, 年薪, 扣税金额"},
    {kEdit, IDC_BEST_BONUS, "生成最佳分配方案, 年终奖, 税前收入"},
    {kEdit, IDC_BEST_BONUS_TAX, "生成最佳分配方案, 年终奖, 扣税金额"},
    {kEdit, IDC_BEST_BONUS_RATE, "生成最佳分配方案, 年终奖, 税率"},
    {kEdit, IDC_BEST_BONUS_DEDUCTION, "生成最佳分配方案, 年终奖, 抵扣数"},
    {kEdit, IDC_BEST_MONTHLY_SALARY, "生成最佳分配方案, 月薪, 税前收入"},
    {kEdit, IDC_BEST_MONTHLY_TAX, "生成最佳分配方案, 月薪, 扣税金额"},
    {kEdit, IDC_BEST_MONTHLY_RATE, "生成最佳分配方案, 月薪, 税率"},
    {kEdit, IDC_BEST_MONTHLY_DEDUCTION, "生成最佳分配方案, 月薪, 抵扣数"},

    {kGroup, IDC_STATIC, "自定义分配方案"},
    {kButton, IDC_CALC_CUSTOM, "自定义分配方案, 计算"},
    {kEdit, IDC_CUSTOM_ANNUAL_INCOME, "自定义分配方案, 年薪, 税前收入"},
    {kEdit, IDC_CUSTOM_ANNUAL_TAX, "自定义分配方案, 年薪, 扣税金额"},
    {kEdit, IDC_CUSTOM_BONUS, "自定义分配方案, 年终奖, 税前收入"},
    {kEdit, IDC_CUSTOM_BONUS_TAX, "自定义分配方案, 年终奖, 扣税金额"},
    {kEdit, IDC_CUSTOM_BONUS_RATE, "自定义分配方案, 年终奖, 税率"},
    {kEdit, IDC_CUSTOM_BONUS_DEDUCTION, "自定义分配方案, 年终奖, 抵扣数"},
    {kEdit, IDC_CUSTOM_MONTHLY_SALARY, "自定义分配方案, 月薪, 税前收入"},
    {kEdit, IDC_CUSTOM_MONTHLY_TAX, "自定义分配方案, 月薪, 扣税金额"},
    {kEdit, IDC_CUSTOM_MONTHLY_RATE, "自定义分配方案, 月薪, 税率"},
    {kEdit, IDC_CUSTOM_MONTHLY_DEDUCTION, "自定义分配方案, 月薪, 抵扣数"},
    // Below the grid, in the tax column.
    {kEdit, IDC_EXTRA_TAX, "自定义分配方案, 此方案扣税比最佳方案多, 扣税金额"},
};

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
      CheckAnnounced(announced, Lines(kCalculator));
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
