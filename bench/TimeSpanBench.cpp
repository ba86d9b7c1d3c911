#include <benchmark/benchmark.h>

#include <string>

#include "core/TimeSpan.h"

// The game clock reads and writes its timers as text on every fixed step.
static void BM_TimeSpanTextRoundTrip(benchmark::State& state) {
  TimeSpan clock = TimeSpan::FromSeconds(123456.789);
  for (auto _ : state) {
    std::string text = clock.ToString();
    std::optional<TimeSpan> read = TimeSpan::Parse(text);
    benchmark::DoNotOptimize(read);
    clock += TimeSpan::FromTicks(200'000);
  }
}
BENCHMARK(BM_TimeSpanTextRoundTrip);
