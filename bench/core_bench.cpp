// Speed of the tax engine and the split planner over a varied, fixed set of
// inputs (every level, edges, negatives). For spotting regressions only.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "core/best_split.h"
#include "core/tax_schedule.h"

namespace {

// Incomes from a few yuan to a few million with a fixed seed, plus the split
// table's bounds and a few negatives.
std::vector<double> Incomes() {
  std::vector<double> incomes = {-500,   0,      30000,  36000,  59500,   72000,   130000,
                                 144000, 379000, 504000, 964000, 984000, 1664000, 5e6};
  std::mt19937_64 random(7);
  while (incomes.size() < 1024) {
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
    incomes.push_back(unit * unit * 3e6);  // squared: more small incomes than large
  }
  return incomes;
}

void BM_ComputeTax(benchmark::State& state) {
  std::vector<SplitPlan> splits;
  for (double annual : Incomes()) {
    const SplitPlan plan = PlanBestSplit(annual);
    splits.push_back(plan);
    splits.push_back({annual * kOneTwelfth, 0});  // all salary
    splits.push_back({0, annual});                // all bonus
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const SplitPlan& s = splits[i];
    i = i + 1 == splits.size() ? 0 : i + 1;
    benchmark::DoNotOptimize(ComputeTax(s.monthly, s.bonus));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeTax);

void BM_PlanBestSplit(benchmark::State& state) {
  const std::vector<double> incomes = Incomes();
  std::size_t i = 0;
  for (auto _ : state) {
    const double annual = incomes[i];
    i = i + 1 == incomes.size() ? 0 : i + 1;
    benchmark::DoNotOptimize(PlanBestSplit(annual));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanBestSplit);

// The best-plan command's arithmetic: plan, then tax.
void BM_PlanAndTax(benchmark::State& state) {
  const std::vector<double> incomes = Incomes();
  std::size_t i = 0;
  for (auto _ : state) {
    const SplitPlan plan = PlanBestSplit(incomes[i]);
    i = i + 1 == incomes.size() ? 0 : i + 1;
    benchmark::DoNotOptimize(ComputeTax(plan.monthly, plan.bonus));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanAndTax);

}  // namespace

BENCHMARK_MAIN();
