#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/SettingsStore.h"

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

// What one fixed step of the reading room writes: the EGO balance, two timers and a few counters.
void WriteStep(int step) {
  SettingsStore::WriteText("EgoPoint", "{\"Point\":[512,118,934," + std::to_string(step % 1000) + ",12]}");
  SettingsStore::WriteText("Time:BonusTime", std::to_string(600.9 - step * 0.02));
  SettingsStore::WriteText("LastUpdate", std::to_string(1766456100.0 + step * 0.02));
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

}  // namespace
