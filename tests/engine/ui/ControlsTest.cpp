/*
 * Drives a button and a toggle through simulated pointer input and checks the tint, the mark and
 * the callbacks that result. Pointer events are queued and take effect when the test steps, so
 * each mouse helper does both. Assertions then read the state that the step has left behind.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "support/UiTest.h"

namespace engine {
namespace {

class ControlsTest : public testsupport::UiTest {
 protected:
  void MouseTo(Vec2 at) {
    events.QueuePointerMove(PointerEvent::MOUSE, at);
    Step();
  }
  void MouseDown(Vec2 at) {
    events.QueuePointerDown(PointerEvent::MOUSE, at);
    Step();
  }
  void MouseUp(Vec2 at) {
    events.QueuePointerUp(PointerEvent::MOUSE, at);
    Step();
  }
};

TEST_F(ControlsTest, AButtonTintsItsGraphicByStateAndClicksOnlyWhenInteractable) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* face = MakeImage("Ok", canvas, {}, {300, 120});
  face->color = {1, 0.5f, 0.5f, 1};
  auto* button = face->gameObject()->AddComponent<Button>();
  int clicks = 0;
  // Counts by reference, so one counter runs through the whole test and shows that ignored presses
  // add nothing.
  button->onClick.AddListener([&clicks] { ++clicks; });
  Vec2 centre = CentreOf(face->gameObject());
  Step();

  EXPECT_EQ(face->stateTint, button->normalColor);
  MouseTo(centre);
  EXPECT_EQ(face->stateTint, button->highlightedColor);
  MouseDown(centre);
  EXPECT_EQ(face->stateTint, button->pressedColor);
  // The author's colour stays; drawing multiplies it by the state's tint.
  EXPECT_EQ(face->color, (Color{1, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(face->DrawColor(1).g, 0.5f * button->pressedColor.g);
  MouseUp(centre);
  EXPECT_EQ(clicks, 1);
  // After the release the pointer still rests on the button, so it has to move away before the
  // normal tint returns.
  MouseTo({10, 10});
  EXPECT_EQ(face->stateTint, button->normalColor);

  button->interactable = false;
  Step();
  EXPECT_EQ(face->stateTint, button->disabledColor);
  // Tap reports success even though the button is disabled, so only the click count shows that the
  // press was ignored. Press(), called directly, is refused as well.
  ASSERT_TRUE(InputSimulator::Tap("Canvas/Ok"));
  button->Press();
  EXPECT_EQ(clicks, 1);

  // A canvas group above that stops interaction counts as the button's own switch.
  button->interactable = true;
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Step();
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(face->stateTint, button->disabledColor);
  ASSERT_TRUE(InputSimulator::Tap("Canvas/Ok"));
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  ASSERT_TRUE(InputSimulator::Tap("Canvas/Ok"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, AToggleFlipsOnClickShowsItsMarkAndReportsEveryChange) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* box = MakeImage("English", canvas, {}, {100, 100});
  Image* mark = MakeImage("Checkmark", box->gameObject(), {}, {80, 80});
  // The mark lies over the centre of the box; without this it could take the pointer in the box's
  // place.
  mark->raycastTarget = false;
  // The object is inactive while the toggle is added, so the toggle already has its graphic when
  // it first becomes active and can hide the mark to match its off state.
  box->gameObject()->SetActive(false);
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->graphic = mark;
  box->gameObject()->SetActive(true);
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });
  Step();
  EXPECT_FALSE(mark->enabled());

  ASSERT_TRUE(InputSimulator::Tap("Canvas/English"));
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(mark->enabled());
  toggle->SetIsOn(true);  // no change, no report
  // Changes the value and the mark but tells no listener.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->enabled());
  ASSERT_TRUE(InputSimulator::Tap("Canvas/English"));
  toggle->interactable = false;
  ASSERT_TRUE(InputSimulator::Tap("Canvas/English"));
  // The first tap turns it on and reports true. The silent reset to off lets the second tap report
  // true again, and the third finds the toggle disabled. A report from the reset would have put a
  // false between them.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace engine
