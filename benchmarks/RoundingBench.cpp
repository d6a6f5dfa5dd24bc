// The money routines every engine calls once per line: a firm-year of 100,000
// bills passes several hundred thousand amounts through them.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/GeneralFunction.h"

namespace {

// Each amount follows from the one before with no random source, so every run and every routine
// timed here gets the same list: 0.005, then 0.005 * 1.37 + 11.115 = 11.12185, then about 26.35.
std::vector<double> Amounts(size_t n) {
  std::vector<double> out;
  out.reserve(n);
  double v = 0.005;
  for (size_t i = 0; i < n; ++i) {
    out.push_back(v);
    v = v * 1.37 + 11.115;
    // Growth starts again from a small value once an amount passes 5e7, so the list keeps mixing
    // small and large amounts.
    if (v > 5e7) v = 0.125 + static_cast<double>(i % 997);
  }
  return out;
}

void BM_RoundHalfUp(benchmark::State& state) {
  const auto amounts = Amounts(100000);
  for (auto _ : state) {
    double sum = 0;
    for (double a : amounts) sum += tarn::RoundHalfUp(a, -2);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(amounts.size()));
}
BENCHMARK(BM_RoundHalfUp);

void BM_R2(benchmark::State& state) {
  const auto amounts = Amounts(100000);
  for (auto _ : state) {
    double sum = 0;
    // The long double factor makes the last multiplication run in long double, before R2 is
    // called.
    for (double a : amounts) sum += tarn::R2(a * 18 * 0.01L);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(amounts.size()));
}
BENCHMARK(BM_R2);

void BM_FormatFloat(benchmark::State& state) {
  const auto amounts = Amounts(100000);
  for (auto _ : state) {
    size_t length = 0;
    // Adding up the lengths uses every string, so no call can be dropped as having no effect.
    for (double a : amounts) length += tarn::FormatFloat("0.00", a).size();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(amounts.size()));
}
BENCHMARK(BM_FormatFloat);

void BM_AmountInWords(benchmark::State& state) {
  // A tenth of the amounts the other runs take; the rate per item stays comparable, as it is
  // counted from amounts.size().
  const auto amounts = Amounts(10000);
  for (auto _ : state) {
    size_t length = 0;
    for (double a : amounts) length += tarn::AmountInWords(a).size();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(amounts.size()));
}
BENCHMARK(BM_AmountInWords);

}  // namespace
