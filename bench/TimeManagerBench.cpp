#include <benchmark/benchmark.h>

#include <chrono>

#include "core/SettingsStore.h"
#include "core/TimeManager.h"
#include "engine/DeviceClock.h"

// What the game clock costs every fixed step, fifty times a second: reading the last update,
// advancing both totals and storing the new reading, and the EGO credit's measurement after it.
static void BM_TimeManagerFixedStep(benchmark::State& state) {
  using namespace std::chrono;
  SettingsStore::OpenInMemory();
  engine::ScopedFakeClock clock(sys_days{2024y / May / 1}, 9h);
  TimeManager::Rebase();
  for (auto _ : state) {
    clock->Advance(20ms);
    TimeManager::Rebase();
    benchmark::DoNotOptimize(TimeManager::SetLastTime(TimeManager::TYPE::LAST_EGO));
  }
  SettingsStore::Close();
}
BENCHMARK(BM_TimeManagerFixedStep);
