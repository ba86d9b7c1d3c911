#pragma once

#include <string_view>
#include <vector>

#include "data/PrizeItem.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

// The navigation bar of the header (UI_Header/NavigationBar): its buttons, named "GlobalButton"
// + a scene name ("GlobalButton探求", "GlobalButtonエスの部屋", "GlobalButton記録室",
// "GlobalButton目標達成"), each with the children "Icon", "Text", "Light" and "Notice" (and
// "Lock", the padlock of a locked button). A tap is the scene base's (SceneBase::OnClick), which
// loads that scene; this component only shows the state of the buttons.
//
// When the bar is enabled it builds PrizeList, one goal item per goal row of the master data,
// and colours the buttons:
//   - the button of the bar's own scene (its name holds the scene's name) shows its icon and
//     label in COLOR_ON with "Light", and cannot be pressed;
//   - the library and the goals, while the tutorial is not over (TutorialLv <= TUTORIAL_MAX),
//     are locked: icon, label and light hidden, "Lock" shown, the tile in COLOR_LOCK, and
//     cannot be pressed;
//   - every other button shows its icon and label in COLOR_OFF, no light, and can be pressed.
// The colours tint what the bar's file gives each tile and label, so white leaves them as drawn.
//
// Every fixed step the "Notice" marks follow the game:
//   1. Es's room: in chapter 4 of the MU route, while the daily talk bonus is armed, or else
//      while no borrowed book is being read and the balance reaches the next book's loan; in
//      another chapter-4 scenario, always; before chapter 4, when the next talk has a price,
//      the balance reaches it and Es is in her room.
//   2. While the tutorial runs, the other marks keep the state they have.
//   3. The reading room: the balance reaches the next book's price.
//   4. The goals: some goal's gift can be taken.
//   5. The library: the game-clear result has not been read yet.
class GlobalButton : public engine::Component {
 public:
  static constexpr engine::Color COLOR_ON{1, 1, 1, 1};
  static constexpr engine::Color COLOR_OFF{160 / 255.f, 160 / 255.f, 160 / 255.f, 1};
  static constexpr engine::Color COLOR_LOCK{80 / 255.f, 80 / 255.f, 80 / 255.f, 1};

  static constexpr std::string_view BUTTON_PREFIX = "GlobalButton";
  static constexpr std::string_view READING_ROOM = "GlobalButton探求";
  static constexpr std::string_view ES_ROOM = "GlobalButtonエスの部屋";
  static constexpr std::string_view LIBRARY = "GlobalButton記録室";
  static constexpr std::string_view GOALS = "GlobalButton目標達成";

  // The goals, goal n at index n - 1.
  std::vector<PrizeItem> PrizeList;
  // Goal num, from 1; null outside the list.
  const PrizeItem* GetPrizeItem(int num) const;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  struct NavButton {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Graphic> tile;
    engine::Ref<engine::Graphic> label;
    // The colours the file gives them, which the states tint.
    engine::Color tileColor;
    engine::Color labelColor;
  };
  enum class State { Current, Off, Locked };

  void ColourButton(NavButton& button, State state) const;
  void SetNotice(std::string_view button, bool shown) const;
  const NavButton* Find(std::string_view button) const;

  std::vector<NavButton> buttons_;
};
