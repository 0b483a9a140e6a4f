// The amount texts beside the standard library on the same inputs:
// FormatAmount against std::to_chars(x, fixed, 2) and snprintf("%.2f"),
// ParseAmount against std::from_chars and strtod. Two input sets: amounts
// with two decimals up to a million, and doubles from the whole range (bit
// patterns of finite values). Also the reading time of long texts, to show it
// is linear in their length.
//
// Run: build-text/bench/amount_text_bench (ratios: compare the rows of one set).

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "amount_text/amount_text.h"

namespace {

constexpr std::size_t kInputs = 4096;  // a power of two, cycled through

enum InputSet { kAmounts, kWholeRange };

const std::vector<double>& Values(InputSet set) {
  static const std::array<std::vector<double>, 2> sets = [] {
    std::mt19937_64 random(42);
    std::array<std::vector<double>, 2> values;
    std::uniform_int_distribution<std::int64_t> cents(0, 100'000'000);
    while (values[kAmounts].size() < kInputs) values[kAmounts].push_back(static_cast<double>(cents(random)) / 100);
    while (values[kWholeRange].size() < kInputs) {
      const double x = std::bit_cast<double>(random());
      if (std::isfinite(x)) values[kWholeRange].push_back(x);
    }
    return values;
  }();
  return sets[set];
}

// The amounts as the window shows them; the whole range as shortest texts,
// which all three readers accept.
const std::vector<std::string>& Texts(InputSet set) {
  static const std::array<std::vector<std::string>, 2> sets = [] {
    std::array<std::vector<std::string>, 2> texts;
    for (const double x : Values(kAmounts)) texts[kAmounts].push_back(FormatAmount(x));
    for (const double x : Values(kWholeRange)) {
      char text[64];
      texts[kWholeRange].emplace_back(text, std::to_chars(text, text + sizeof text, x).ptr);
    }
    return texts;
  }();
  return sets[set];
}

void FormatAmountBench(benchmark::State& state, InputSet set) {
  const std::vector<double>& values = Values(set);
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = FormatAmount(values[i++ & (kInputs - 1)]);
    benchmark::DoNotOptimize(text);
  }
}

void ToCharsFixed2(benchmark::State& state, InputSet set) {
  const std::vector<double>& values = Values(set);
  std::size_t i = 0;
  char text[400];
  for (auto _ : state) {
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, values[i++ & (kInputs - 1)], std::chars_format::fixed, 2);
    benchmark::DoNotOptimize(r.ptr);
    benchmark::ClobberMemory();
  }
}

// The same, also making the std::string that FormatAmount returns.
void ToCharsFixed2String(benchmark::State& state, InputSet set) {
  const std::vector<double>& values = Values(set);
  std::size_t i = 0;
  char buffer[400];
  for (auto _ : state) {
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, values[i++ & (kInputs - 1)], std::chars_format::fixed, 2);
    std::string text(buffer, r.ptr);
    benchmark::DoNotOptimize(text);
  }
}

void SnprintfFixed2(benchmark::State& state, InputSet set) {
  const std::vector<double>& values = Values(set);
  std::size_t i = 0;
  char text[400];
  for (auto _ : state) {
    const int n = std::snprintf(text, sizeof text, "%.2f", values[i++ & (kInputs - 1)]);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
}

void ParseAmountBench(benchmark::State& state, InputSet set) {
  const std::vector<std::string>& texts = Texts(set);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParseAmount(texts[i++ & (kInputs - 1)]));
}

void FromChars(benchmark::State& state, InputSet set) {
  const std::vector<std::string>& texts = Texts(set);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& text = texts[i++ & (kInputs - 1)];
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}

void Strtod(benchmark::State& state, InputSet set) {
  const std::vector<std::string>& texts = Texts(set);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtod(texts[i++ & (kInputs - 1)].c_str(), nullptr));
}

BENCHMARK_CAPTURE(FormatAmountBench, amounts, kAmounts);
BENCHMARK_CAPTURE(ToCharsFixed2, amounts, kAmounts);
BENCHMARK_CAPTURE(ToCharsFixed2String, amounts, kAmounts);
BENCHMARK_CAPTURE(SnprintfFixed2, amounts, kAmounts);
BENCHMARK_CAPTURE(FormatAmountBench, whole_range, kWholeRange);
BENCHMARK_CAPTURE(ToCharsFixed2, whole_range, kWholeRange);
BENCHMARK_CAPTURE(ToCharsFixed2String, whole_range, kWholeRange);
BENCHMARK_CAPTURE(SnprintfFixed2, whole_range, kWholeRange);

BENCHMARK_CAPTURE(ParseAmountBench, amounts, kAmounts);
BENCHMARK_CAPTURE(FromChars, amounts, kAmounts);
BENCHMARK_CAPTURE(Strtod, amounts, kAmounts);
BENCHMARK_CAPTURE(ParseAmountBench, whole_range, kWholeRange);
BENCHMARK_CAPTURE(FromChars, whole_range, kWholeRange);
BENCHMARK_CAPTURE(Strtod, whole_range, kWholeRange);

// A text of n random digits with a point after the first: the whole text is
// scanned, so the time grows with n, and only linearly.
void ParseAmountLongText(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::mt19937_64 random(n);
  std::string text = "1.";
  while (text.size() < n) text += static_cast<char>('0' + random() % 10);
  for (auto _ : state) benchmark::DoNotOptimize(ParseAmount(text));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ParseAmountLongText)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
