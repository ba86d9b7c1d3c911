#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "ShippedAssetsStore.h"
#include "core/AppCommon.h"
#include "core/AppConfig.h"
#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "core/TovenikSettings.h"
#include "data/Data.h"
#include "data/GssDataHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"
#include "localization/LocalizationSetup.h"
#include "talk/SceneTalk.h"
#include "talk/TalkItem.h"

namespace bench {

inline constexpr double FRAME = 1.0 / 60;

// Es's room as a headless run of the game has it: the shipped configuration, tables and master
// data, the application frame with its default components, the player at a scenario with EGO
// enough to buy it, and the room loaded and settled.
class EsRoomGame {
 public:
  explicit EsRoomGame(const std::string& scenarioNo) {
    AppConfig::Reload();
    Tovenik::GssDataHelper::LoadConfiguredTableSets();
    LocalizationSetup::Install();
    TovenikSettings::Set言語("日本語");
    App::Data::Init();
    PlayerStatus::SetScenarioNo(scenarioNo);
    PlayerStatus::SetEgoPoint(*EgoPoint::CreateInstance("999Z"));
    AppCommon::OnLoad();
    engine.StepUntil([] { return AppCommon::isInitialized(); }, 100, FRAME);
    engine.scenes().LoadScene(std::string(SceneTalk::SCENE_NAME));
    engine.StepFrames(30, FRAME);
  }
  ~EsRoomGame() { LocalizationSetup::Uninstall(); }

  // The room's controller; a benchmark without it is skipped, saying so.
  SceneTalk* Room(benchmark::State& state) {
    engine::GameObject* root = engine::GameObject::FindByName(SceneTalk::SCENE_NAME);
    if (auto* room = engine::ComponentOf<SceneTalk>(root)) return room;
    state.SkipWithError("Es's room did not load");
    return nullptr;
  }
  engine::GameObject* CurrentButton(SceneTalk* room) {
    engine::GameObject* row = room->gameObject()->Find(std::string(SceneTalk::ITEM_CONTAINER) + "/" +
                                                       std::string(TalkItem::ITEM_PREFIX) + PlayerStatus::ScenarioNo());
    return row != nullptr ? row->Find(TalkItem::SCENARIO_BUTTON) : nullptr;
  }

  bench::ShippedAssetsStore store;
  engine::Engine engine;
  engine::AudioSystem audio{engine::AudioOptions{.backend = engine::AudioBackend::Silent}};
};

}  // namespace bench
