#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "engine/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localization/TextLocalization.h"
#include "scene/GameSceneTest.h"
#include "scene/SceneTransition.h"
#include "talk/ChoiceGroup.h"
#include "talk/SceneTalk.h"
#include "talk/TalkItem.h"

namespace talk_test {

// Es's room as a player meets it: the shipped game (see GameSceneTest), the room loaded by
// name, and the gestures of a talk: taps on a line, keys, the rows of the list.
class EsRoomTest : public scene_test::GameSceneTest {
 protected:
  static constexpr const char* ROOM = "エスの部屋";
  static constexpr const char* LIST = "エスの部屋/UICanvas/UI2/TalkItemGroup/Viewport/ScenarioItemGroup/";

  // An object below the room, hidden or not.
  static engine::GameObject* Find(const std::string& pathBelowRoom) {
    engine::GameObject* room = engine::InputSimulator::FindPath(ROOM);
    return room != nullptr ? room->Find(pathBelowRoom, true) : nullptr;
  }
  static SceneTalk* Room() { return engine::ComponentOf<SceneTalk>(engine::InputSimulator::FindPath(ROOM)); }

  // Loads the room and waits for its first frames (Es in place, the list built).
  void EnterRoom() {
    LoadScene(ROOM);
    Step(5);
  }
  static void SetEgo(std::string_view amount) { PlayerStatus::SetEgoPoint(*EgoPoint::CreateInstance(amount)); }

  static TalkItem* Row(const std::string& scenarioNo) {
    return engine::ComponentOf<TalkItem>(
        engine::InputSimulator::FindPath(std::string(LIST) + "ScenarioItem" + scenarioNo));
  }
  // The row's button a player would press: the one shown.
  static std::string RowButton(const std::string& scenarioNo) {
    TalkItem* row = Row(scenarioNo);
    if (row == nullptr) return {};
    for (engine::GameObject* child : row->gameObject()->ChildSnapshot())
      if (child->activeSelf() && child->GetComponent<engine::Button>() != nullptr) return child->Path();
    return {};
  }

  // Drags the list as a finger would until the row lies inside it (rows below the list's
  // window are out of reach, and a tap there lands on what is drawn over them).
  void BringIntoView(const std::string& scenarioNo) {
    engine::GameObject* view = Find("UICanvas/UI2/TalkItemGroup/Viewport");
    ASSERT_NE(view, nullptr);
    for (int attempt = 0; attempt < 10; ++attempt) {
      engine::Vec3 row[4], window[4];
      Row(scenarioNo)->transform().GetWorldCorners(row);
      view->transform().GetWorldCorners(window);
      const float below = window[0].y - row[0].y;
      const float above = row[1].y - window[1].y;
      if (below <= 0 && above <= 0) return;
      const engine::Vec2 centre{(window[0].x + window[2].x) / 2, (window[0].y + window[1].y) / 2};
      const float distance = below > 0 ? below + 20 : -(above + 20);
      ASSERT_TRUE(engine::InputSimulator::Drag(centre, centre + engine::Vec2{0, distance}, 40));
      Step(90);
    }
    FAIL() << scenarioNo << " could not be scrolled into view";
  }

  // Whether Es's line is shown and waits for a tap.
  static bool LineWaiting() {
    auto* screen = engine::ComponentOf<engine::Image>(Find("UICanvas/MessageScreen"));
    return screen != nullptr && screen->raycastTarget;
  }
  // The key of the text in Es's speech frame.
  static std::string Shown() {
    TextLocalization* comment = Room()->EsComment.Get();
    return comment != nullptr ? comment->GetKey() : std::string();
  }
  static bool FrameShown() {
    TextLocalization* comment = Room()->EsComment.Get();
    return comment != nullptr && comment->gameObject()->parent()->activeInHierarchy();
  }
  static ChoiceGroup* Choices() { return engine::ComponentOf<ChoiceGroup>(Find("UICanvas/UI2/ChoiceGroup")); }
  // Whether a question's answer buttons are all in and can be pressed.
  static bool AnswersReady() {
    if (Room() == nullptr || !Room()->WaitingChoice) return false;
    engine::GameObject* first = Choices()->ButtonList.front().Get();
    return first != nullptr && first->activeInHierarchy() && first->GetComponent<engine::Button>()->interactable;
  }
  // The answer words on the buttons shown, top to bottom.
  static std::vector<std::string> AnswersOnScreen() {
    std::vector<std::string> words;
    for (const auto& button : Choices()->ButtonList)
      if (button && button->activeSelf()) words.push_back(button->name().substr(std::string_view("Choice").size()));
    return words;
  }

  void TapLine() { ASSERT_TRUE(engine::InputSimulator::Tap(std::string(ROOM) + "/UICanvas/MessageScreen")); }
  void PressKey(SDL_Keycode key) {
    ASSERT_NE(engine::EventSystem::Current(), nullptr);
    engine::EventSystem::Current()->QueueKey(engine::KeyEvent{key});
    Step(1);
  }
  // Steps until Es shows a line or asks a question, or the talk is over.
  void StepToNextWait() {
    StepUntil([] { return LineWaiting() || AnswersReady() || !Room()->IsTalking(); }, 1200);
  }
  void WaitForCurtain() {
    StepUntil(
        [] {
          return SceneTransition::TransitionScreen() == nullptr || !SceneTransition::TransitionScreen()->activeSelf();
        },
        600);
  }
};

// Es's room entered for a test of the objects its code looks up; `room` is the room's root.
class RoomPathsTest : public EsRoomTest {
 protected:
  void SetUp() override {
    EsRoomTest::SetUp();
    EnterRoom();
    room = engine::InputSimulator::FindPath(ROOM);
    ASSERT_NE(room, nullptr);
  }

  engine::GameObject* room = nullptr;
};

}  // namespace talk_test
