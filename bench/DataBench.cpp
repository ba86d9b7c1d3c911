#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/AppConfig.h"
#include "core/SettingsStore.h"
#include "data/Data.h"
#include "data/GssDataHelper.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace {

// A full reload of the shipped master data, as every change of language runs it: the scenario
// asset, the "MasterData" overrides, the text tables of the language, the diagnosis and choice
// lists and the book EGO table.
void BM_DataInit(benchmark::State& state) {
  engine::Log::SetEcho(false);
  SettingsStore::OpenInMemory();
  engine::Assets::SetRoot(EGO_ASSET_DIR);
  engine::AssetResult<AppConfig> config = AppConfig::Load(false);
  if (!config) {
    state.SkipWithError(config.error.c_str());
    SettingsStore::Close();
    return;
  }
  Tovenik::GssDataHelper::LoadTableSets(std::filesystem::path(EGO_ASSET_DIR) / "gss", config.value->gssObject);
  for (auto _ : state) {
    App::Data::Init();
    benchmark::DoNotOptimize(App::Data::BOOKEGO_DATA.data());
  }
  if (!App::Data::LoadErrors().empty()) state.SkipWithError(App::Data::LoadErrors().front().Text().c_str());
  Tovenik::GssDataHelper::SetTableSets({});
  SettingsStore::Close();
}
BENCHMARK(BM_DataInit)->Unit(benchmark::kMillisecond);

}  // namespace
