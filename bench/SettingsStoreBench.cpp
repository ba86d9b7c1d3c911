#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "core/TimeManager.h"
#include "core/TimeSpan.h"
#include "engine/DeviceClock.h"

namespace {

namespace fs = std::filesystem;

// A fresh store in a folder of its own for the life of one benchmark.
class BenchStore {
 public:
  explicit BenchStore(const char* name)
      : folder_(fs::temp_directory_path() / (std::string("settings-store-bench-") + name + "-" +
                                              std::to_string(getpid()))) {
    fs::remove_all(folder_);
    SettingsStore::Open(folder_ / SettingsStore::FILE_NAME);
  }
  ~BenchStore() {
    SettingsStore::Close();
    fs::remove_all(folder_);
  }

 private:
  fs::path folder_;
};

// What one fixed step of the reading room writes, in the stored forms: the EGO balance, the
// clock's timers, the time of the last update and a few counters.
void WriteStep(int step) {
  constexpr std::int64_t LAST_UPDATE_CODE = 5'251'021'963'135'939'912;
  SettingsStore::WriteText("EgoPoint", "{\"Point\":[512,118,934," + std::to_string(step % 1000) + ",12]}");
  SettingsStore::WriteText("Time:REAL_TOTAL", TimeSpan::FromSeconds(86'400.0 + step * 0.02).ToString());
  SettingsStore::WriteText("Time:LAST_EGO", TimeSpan::FromSeconds(86'400.0 + step * 0.02).ToString());
  SettingsStore::WriteText("LastUpdate", std::to_string(LAST_UPDATE_CODE + step * 200'000LL));
  SettingsStore::WriteInt("ResultTapCount", step);
  SettingsStore::WriteInt("ResultBookLevel", step / 7);
  SettingsStore::WriteInt("EnableDailyBonus", step % 2);
}

void BM_StoreStepWritesInMemory(benchmark::State& state) {
  BenchStore store("memory");
  int step = 0;
  for (auto _ : state) WriteStep(++step);
}
BENCHMARK(BM_StoreStepWritesInMemory);

void BM_StoreStepWritesAndCommit(benchmark::State& state) {
  BenchStore store("commit");
  int step = 0;
  for (auto _ : state) {
    WriteStep(++step);
    benchmark::DoNotOptimize(SettingsStore::Commit());
  }
}
BENCHMARK(BM_StoreStepWritesAndCommit);

void BM_StoreStepWritesAndFlush(benchmark::State& state) {
  BenchStore store("flush");
  int step = 0;
  for (auto _ : state) {
    WriteStep(++step);
    benchmark::DoNotOptimize(SettingsStore::Flush());
  }
}
BENCHMARK(BM_StoreStepWritesAndFlush);

void BM_StoreReadText(benchmark::State& state) {
  BenchStore store("read");
  WriteStep(1);
  for (auto _ : state) benchmark::DoNotOptimize(SettingsStore::ReadText("EgoPoint"));
}
BENCHMARK(BM_StoreReadText);

// One fixed step of a scene with the header, as the game runs it through the accessors: the
// clock advances by the device's time, the EGO of the elapsed time is credited, and the header
// reads the balance back for display.
void BM_StoreFixedStepThroughTheAccessors(benchmark::State& state) {
  BenchStore store("accessors");
  engine::ScopedFakeClock clock;
  const EgoPoint income = *EgoPoint::CreateInstance("12.5B");
  for (auto _ : state) {
    clock->Advance(std::chrono::milliseconds(20));
    TimeManager::Rebase();
    const float elapsed = TimeManager::SetLastTime(TimeManager::TYPE::LAST_EGO);
    PlayerStatus::SetEgoPoint(PlayerStatus::EgoPoint() + income * elapsed);
    benchmark::DoNotOptimize(PlayerStatus::EgoPoint().ToString());
  }
}
BENCHMARK(BM_StoreFixedStepThroughTheAccessors);

}  // namespace
