// One press of each calculate button through the window (read the fields, compute,
// format, write the 13 result fields) beside the floor: setting the same field texts
// directly. Offscreen; each iteration changes an input so that every result changes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <initializer_list>
#include <vector>

#include "tests/window/harness.h"
#include "ui/payplan_dlg.h"

namespace {

TestApp app;
// Null until the RunModal callback in main stores the shown dialog. The benchmark functions look
// up their widgets through it, so they can only run from inside that callback.
QWidget* window = nullptr;

// The order of the ids has no effect on the direct benchmark, since one pass gives every field the
// same text.
constexpr std::initializer_list<int> kBestFields = {1015, 1014, 1016, 1022, 1017, 1023, 1018, 1029, 1037, 1030, 1038, 1031, 1039};
constexpr std::initializer_list<int> kCustomFields = {1019, 1020, 1024, 1021, 1025, 1032, 1040, 1033, 1041, 1034, 1042, 1028};

void BM_PressBest(benchmark::State& state) {
  QLineEdit* wages = Edit(window, IDC_WAGES);
  QPushButton* button = Button(window, IDC_CALC_BEST);
  bool odd = false;
  for (auto _ : state) {
    // The first pass types 6000, the next 5000, and so on, so no press finds the wages it had
    // before.
    wages->setText(odd ? QStringLiteral("5000") : QStringLiteral("6000"));
    button->click();
    odd = !odd;
  }
}

// The fields' widgets, found once so that the loop only sets texts.
std::vector<QLineEdit*> Fields(std::initializer_list<int> ids) {
  std::vector<QLineEdit*> fields;
  for (int id : ids) fields.push_back(Edit(window, id));
  return fields;
}

void BM_SetBestFieldsDirectly(benchmark::State& state) {
  const std::vector<QLineEdit*> fields = Fields(kBestFields);
  QLineEdit* wages = Edit(window, IDC_WAGES);
  bool odd = false;
  // Indexed by odd: the pass that types wages of 6000 writes 4000.00, the next types 5000 and
  // writes 4500.00. Each field's text therefore differs from the one it replaces.
  const QString texts[2] = {QStringLiteral("4000.00"), QStringLiteral("4500.00")};
  for (auto _ : state) {
    // Changing the input belongs to the timed loop here too, as in BM_PressBest, so the two times
    // differ by what the click does beyond setting texts.
    wages->setText(odd ? QStringLiteral("5000") : QStringLiteral("6000"));
    for (QLineEdit* field : fields) field->setText(texts[odd]);
    odd = !odd;
  }
}

void BM_PressCustom(benchmark::State& state) {
  // Set once, outside the timing. Both bonuses stay below it, and by SplitForBonus they leave
  // salaries of (60000 - 24000) / 12 = 3000 and (60000 - 12000) / 12 = 4000.
  Edit(window, IDC_CUSTOM_ANNUAL_INCOME)->setText(QStringLiteral("60000"));
  QLineEdit* bonus = Edit(window, IDC_CUSTOM_BONUS);
  QPushButton* button = Button(window, IDC_CALC_CUSTOM);
  bool odd = false;
  for (auto _ : state) {
    bonus->setText(odd ? QStringLiteral("12000") : QStringLiteral("24000"));
    button->click();
    odd = !odd;
  }
}

void BM_SetCustomFieldsDirectly(benchmark::State& state) {
  const std::vector<QLineEdit*> fields = Fields(kCustomFields);
  QLineEdit* bonus = Edit(window, IDC_CUSTOM_BONUS);
  bool odd = false;
  // The same two salaries as text: 4000.00 goes with the 24000 pass and 3000.00 with the 12000
  // pass. What matters is that they alternate.
  const QString texts[2] = {QStringLiteral("4000.00"), QStringLiteral("3000.00")};
  for (auto _ : state) {
    bonus->setText(odd ? QStringLiteral("12000") : QStringLiteral("24000"));
    for (QLineEdit* field : fields) field->setText(texts[odd]);
    odd = !odd;
  }
}

// Registration happens during static initialization, before main; nothing runs until
// RunSpecifiedBenchmarks.
BENCHMARK(BM_PressBest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetBestFieldsDirectly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressCustom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetCustomFieldsDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QApplication, which picks its platform plugin when constructed. A value
  // already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  AfxWinInit();
  benchmark::Initialize(&argc, argv);
  CustomPlanMemory memory;
  CPayPlanDlg dlg(memory);
  RunModal(dlg, [](QWidget* shown) {
    // Must be stored before the benchmarks start, as they all read it.
    window = shown;
    benchmark::RunSpecifiedBenchmarks();
  });
  benchmark::Shutdown();
  return 0;
}
