// The hot paths of EGO amounts: every fixed step credits income (a product and a sum), every
// price on screen is compared with the balance, and the header prints the balance each frame.
// Each runs at the magnitudes of 1e3, 1e12, 1e30 and 1e80 EGO (3, 6, 12 and 28 groups).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/EgoPoint.h"

namespace {

// An amount of about 10^exponent EGO with every group filled, so no group is skipped as zero.
EgoPoint Amount(int exponent, int seed) {
  const int top = exponent / 3 + 1;
  std::vector<std::int64_t> groups(static_cast<std::size_t>(top) + 1);
  std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(seed);
  for (std::int64_t& group : groups) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    group = state % 1000;
  }
  groups.back() = exponent % 3 == 0 ? 1 : exponent % 3 == 1 ? 10 : 100;
  return EgoPoint::FromGroups(groups);
}

void BM_EgoPointAdd(benchmark::State& state) {
  const EgoPoint balance = Amount(static_cast<int>(state.range(0)), 1);
  const EgoPoint income = Amount(static_cast<int>(state.range(0)), 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(balance + income);
  }
}
BENCHMARK(BM_EgoPointAdd)->Arg(3)->Arg(12)->Arg(30)->Arg(80);

void BM_EgoPointMultiplyFloat(benchmark::State& state) {
  const EgoPoint income = Amount(static_cast<int>(state.range(0)), 3);
  float seconds = 0.02f;  // one fixed step
  for (auto _ : state) {
    benchmark::DoNotOptimize(seconds);
    benchmark::DoNotOptimize(income * seconds);
  }
}
BENCHMARK(BM_EgoPointMultiplyFloat)->Arg(3)->Arg(12)->Arg(30)->Arg(80);

void BM_EgoPointCompare(benchmark::State& state) {
  // Equal down to the lowest group, the longest walk a comparison takes.
  const EgoPoint balance = Amount(static_cast<int>(state.range(0)), 4);
  const EgoPoint price = balance + EgoPoint(0.001f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(balance >= price);
  }
}
BENCHMARK(BM_EgoPointCompare)->Arg(3)->Arg(12)->Arg(30)->Arg(80);

void BM_EgoPointToString(benchmark::State& state) {
  const EgoPoint balance = Amount(static_cast<int>(state.range(0)), 5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(balance.ToString());
  }
}
BENCHMARK(BM_EgoPointToString)->Arg(3)->Arg(12)->Arg(30)->Arg(80);

}  // namespace
