#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "DrawnFrame.h"
#include "ShippedAssetsStore.h"
#include "core/AppCommon.h"
#include "core/AppConfig.h"
#include "core/PlayerStatus.h"
#include "core/TovenikSettings.h"
#include "data/Data.h"
#include "data/GssDataHelper.h"
#include "data/HyperActive.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "localization/LocalizationSetup.h"
#include "reading_room/Comment.h"
#include "reading_room/CommentManager.h"
#include "reading_room/SceneBook.h"

namespace bench {

constexpr double FRAME = 1.0 / 60;
// The balloons of the logic benchmark, and those of a drawn frame of the hyperactive walk,
// whose full generation at rate 0.5 fills the corridor with nine.
constexpr size_t BALLOONS = 20;
constexpr size_t HYPERACTIVE_BALLOONS = 9;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The reading room in play as a returning player has it (tutorial over, chapter 1), on the
// shipped assets and data, with the application frame and its default components. The window
// or off-screen screen, when one is wanted, is opened before the scene comes.
class ReadingRoomGame {
 public:
  enum class Screen { NONE, SOFTWARE, WINDOW };

  explicit ReadingRoomGame(Screen screen) {
    AppConfig::Reload();
    Tovenik::GssDataHelper::LoadConfiguredTableSets();
    LocalizationSetup::Install();
    TovenikSettings::Set言語("日本語");
    App::Data::Init();
    App::HyperActive::Init();
    PlayerStatus::SetScenarioNo("1章-2");
    PlayerStatus::SetTutorialLv(PlayerStatus::TUTORIAL_MAX + 1);
    if (screen == Screen::SOFTWARE) {
      opened_ = app.OpenHeadless(&error_, WIDTH, HEIGHT);
    } else if (screen == Screen::WINDOW) {
      engine::WindowOptions options;
      options.width = WIDTH;
      options.height = HEIGHT;
      options.vsync = false;
      opened_ = app.OpenWindow(options, &error_);
      if (!opened_) error_ = "no window on this machine: " + error_;
      if (opened_ && !app.display()->accelerated()) {
        opened_ = false;
        error_ = bench::NO_ACCELERATED_RENDERER;
      }
    } else {
      opened_ = true;
    }
    AppCommon::OnLoad();
    engine.StepUntil([] { return AppCommon::isInitialized(); }, 100, FRAME);
    engine.scenes().LoadScene(std::string(SceneBook::SCENE_NAME));
    engine.StepFrames(90, FRAME);
  }
  ~ReadingRoomGame() { LocalizationSetup::Uninstall(); }

  // Whether the screen and the scene came; a benchmark without them is skipped, saying why.
  bool Ready(benchmark::State& state) {
    if (!opened_) {
      state.SkipWithError(error_.c_str());
      return false;
    }
    if (Manager() != nullptr) return true;
    state.SkipWithError("the reading room did not load");
    return false;
  }
  CommentManager* Manager() {
    engine::GameObject* room = engine::GameObject::FindByName(SceneBook::SCENE_NAME);
    return room != nullptr ? room->GetComponent<SceneBook>()->commentManager() : nullptr;
  }
  // Makes balloons along the corridor, then takes the farthest away again, until exactly `count`
  // are on the wall.
  void FillUp(size_t count) {
    CommentManager* manager = Manager();
    while (manager->Comments().size() < count) manager->Generate(true, CommentManager::MODE_HYPER, 0.5f);
    for (std::vector<Comment*> comments = manager->Comments(); comments.size() > count; comments.pop_back())
      engine::GameObject::DestroyImmediate(comments.back()->gameObject());
  }
  // Steps frames with `count` balloons, filling the wall up between them (outside the timing);
  // a drawn frame is finished and presented as FinishDrawnFrame says.
  void TimeFrames(benchmark::State& state, size_t count, bool drawn) {
    FillUp(count);
    engine.StepFrames(3, FRAME);
    for (auto _ : state) {
      engine.Step(FRAME);
      if (drawn && !bench::FinishDrawnFrame(state, app)) return;
      state.PauseTiming();
      FillUp(count);
      state.ResumeTiming();
    }
    state.counters["balloons"] = static_cast<double>(count);
  }

  bench::ShippedAssetsStore store;
  engine::Engine engine;
  engine::Application app{engine};
  engine::AudioSystem audio{engine::AudioOptions{.backend = engine::AudioBackend::Silent}};

 private:
  bool opened_ = false;
  std::string error_;
};

}  // namespace bench
