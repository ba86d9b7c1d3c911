#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/PlayerStatus.h"
#include "data/BookLevel.h"
#include "data/Data.h"
#include "dialogs/SceneMenuSample.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "scene/DialogManager.h"
#include "scene/GameSceneTest.h"
#include "services/TovenikOS.h"

namespace dialogs_test {

// The menu sample scene in a game started as the entry point starts it (GameSceneTest). The
// sample can be loaded under the name of another scene ("探求", "エスの部屋"), since the bonus
// offer and the navigation bar follow the scene they are in.
class MenuSceneTest : public scene_test::GameSceneTest {
 protected:
  void TearDown() override {
    Tovenik::OS::hooks() = {};
    GameSceneTest::TearDown();
  }
  // From now on the web addresses the game opens are kept in `opened` instead of reaching a
  // browser.
  void RecordOpenedAddresses() {
    Tovenik::OS::hooks().openAddress = [this](const std::string& url) {
      opened.push_back(url);
      return engine::DeviceResult::Success();
    };
  }

  static constexpr const char* DIALOGS = "MenuSample/DialogManager/DialogCanvas/";
  static constexpr const char* HEADER = "MenuSample/UICanvas/UI_Header/";
  static constexpr const char* LIST = "MenuSample/UICanvas/Body/DialogList/Viewport/Content/";

  // Loads the sample as the scene of that name and steps a few frames.
  void LoadSample(const std::string& sceneName = std::string(SceneMenuSample::SCENE_NAME)) {
    if (sceneName == SceneMenuSample::SCENE_NAME) {
      LoadScene(sceneName);
    } else {
      engine::AssetResult<std::string> json = engine::Assets::ReadText("scenes/MenuSample.json");
      ASSERT_TRUE(json) << json.error;
      std::string error;
      ASSERT_TRUE(engine.scenes().LoadSceneFromText(sceneName, *json.value, engine::LoadSceneMode::Single, &error))
          << error;
    }
    Step(5);
  }
  // A few pages read in the first book, so that there is an income.
  static EgoPoint EarnIncome() {
    BookLevel::Set("1", 3);
    App::Data::UpdateEgoPerSecond();
    return PlayerStatus::EgoPerSecond();
  }

  // The object at a path from a root of the loaded scenes, hidden ones included.
  static engine::GameObject* Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    engine::GameObject* root = engine::InputSimulator::FindPath(path.substr(0, slash));
    if (root == nullptr || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1), true);
  }
  static engine::GameObject* DialogObject(const std::string& name) {
    return DialogManager::Instance()->CanvasDialog()->Find(name, true);
  }
  static bool Showing(const std::string& dialog) {
    engine::GameObject* object = DialogObject(dialog);
    return object != nullptr && object->activeSelf();
  }
  // Whether the object below the dialog shows.
  static bool Shows(const std::string& dialog, const std::string& path) {
    engine::GameObject* object = DialogObject(dialog);
    engine::GameObject* part = object != nullptr ? object->Find(path, true) : nullptr;
    return part != nullptr && part->activeInHierarchy();
  }
  // What the localized text below the dialog shows.
  static std::string Shown(const std::string& dialog, const std::string& path) {
    engine::GameObject* part = DialogObject(dialog)->Find(path, true);
    EXPECT_NE(part, nullptr) << dialog << "/" << path;
    return part != nullptr ? part->GetComponent<engine::Text>()->text : std::string();
  }
  void Tap(const std::string& path, int frames = 30) {
    ASSERT_TRUE(engine::InputSimulator::Tap(path)) << path;
    Step(frames);
  }
  // Taps an object where it shows, for objects that share their path with others (rows).
  void TapObject(const engine::GameObject& object, int frames = 30) {
    ASSERT_TRUE(engine::InputSimulator::TapAt(*engine::InputSimulator::ScreenPointOf(object))) << object.Path();
    Step(frames);
  }
  void TapInDialog(const std::string& dialog, const std::string& path, int frames = 30) {
    Tap(std::string(DIALOGS) + dialog + "/" + path, frames);
  }
  // Opens a dialog from the sample's list, as a player would: the list is dragged until its row
  // shows, and the row tapped.
  void Open(const std::string& dialog, int frames = 30) {
    const std::string row = std::string(LIST) + dialog;
    const std::string view = "MenuSample/UICanvas/Body/DialogList/Viewport";
    for (int drag = 0; drag < 10 && !Inside(*Find(row), *Find(view)); ++drag) {
      const bool below = Find(row)->transform().position().y < Find(view)->transform().position().y;
      ASSERT_TRUE(engine::InputSimulator::DragObject(view, {0, below ? 300.f : -300.f}, 10));
      Step(60);
    }
    ASSERT_TRUE(Inside(*Find(row), *Find(view))) << dialog << " cannot be scrolled into view";
    Tap(row, frames);
  }
  // Whether the object lies within the other's rect, from top to bottom.
  static bool Inside(const engine::GameObject& object, const engine::GameObject& area) {
    engine::Vec3 inner[4], outer[4];
    object.transform().GetWorldCorners(inner);
    area.transform().GetWorldCorners(outer);
    return inner[0].y >= outer[0].y && inner[1].y <= outer[1].y;
  }
  // Steps until every dialog has closed and the dim filter is gone.
  void StepUntilAllClosed() {
    StepUntil([] { return !DialogManager::IsShowing() && !DialogManager::Instance()->FilterGroup()->activeSelf(); }, 90);
  }
  void Back(int frames = 30) {
    ASSERT_TRUE(engine::InputSimulator::PressBackKey());
    Step(frames);
  }

  std::vector<std::string> opened;
};

}  // namespace dialogs_test
