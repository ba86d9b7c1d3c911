#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "support/UiTest.h"

namespace engine {
namespace {

// A 600×800 list whose 2000-high content hangs from the view's top: the content's position
// runs from 0 (its top in view) to 1200 (its bottom in view). At the reference scale one
// screen pixel is one canvas unit.
class ScrollRectTest : public testsupport::UiTest {
 protected:
  ScrollRectTest() {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* list = MakeRect("List", canvas, {}, {600, 800});
    MakeImage("Background", list, {}, {600, 800});
    content = MakeRect("Content", list, {}, {600, 2000});
    content->transform().SetAnchorMin({0.5f, 1});
    content->transform().SetAnchorMax({0.5f, 1});
    content->transform().SetPivot({0.5f, 1});
    scroll = list->AddComponent<ScrollRect>();
    scroll->content = content;
  }
  float Position() const { return content->transform().anchoredPosition().y; }
  // Drags the list by a distance in screen pixels (positive: upwards) over some frames.
  void DragBy(float distance, int frames) {
    ASSERT_TRUE(InputSimulator::DragObject("Canvas/List", {0, distance}, frames));
  }

  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, AClampedListNeverLeavesItsEnds) {
  scroll->movementType = MovementType::Clamped;
  scroll->inertia = false;
  struct Case {
    float drag;
    float position;
  };
  // Each drag starts where the last one left the list, and the list follows the finger from
  // where the drag began: after the first of the ten steps.
  const Case cases[] = {{-300, 0}, {500, 450}, {5000, 1200}, {-100, 1110}, {-5000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("drag by " + std::to_string(c.drag));
    DragBy(c.drag, 10);
    EXPECT_NEAR(Position(), c.position, 0.5f);
    Step(30);
    EXPECT_NEAR(Position(), c.position, 0.5f);
  }
}

TEST_F(ScrollRectTest, AnElasticListStretchesPastItsEndAndSpringsBack) {
  scroll->movementType = MovementType::Elastic;
  scroll->inertia = false;
  InputSimulator::Drag(CentreOf(content->parent()), CentreOf(content->parent()) + Vec2{0, -300}, 10);
  // Released past the top: it has followed the finger only part of the way.
  float stretched = Position();
  EXPECT_LT(stretched, -10);
  EXPECT_GT(stretched, -270);
  Step(60);
  EXPECT_NEAR(Position(), 0, 0.5f);
}

TEST_F(ScrollRectTest, AFlungListGlidesSlowerAndSlowerThenStops) {
  scroll->movementType = MovementType::Clamped;
  scroll->inertia = true;
  DragBy(200, 5);
  float released = Position();
  float speed = scroll->velocity().y;
  EXPECT_GT(speed, 0);
  Step(10);
  float glided = Position();
  EXPECT_GT(glided, released);
  EXPECT_LT(scroll->velocity().y, speed);
  Step(600);
  EXPECT_EQ(scroll->velocity(), Vec2{});
  float rest = Position();
  EXPECT_GT(rest, glided);
  EXPECT_LE(rest, 1200);
  Step(10);
  EXPECT_EQ(Position(), rest);

  // A new touch stops the glide where it is.
  DragBy(600, 5);
  Step(3);
  EXPECT_GT(scroll->velocity().y, 0);
  events.QueuePointerDown(InputSimulator::FINGER, CentreOf(content->parent()));
  Step();
  float held = Position();
  Step(10);
  EXPECT_EQ(Position(), held);
  events.QueuePointerUp(InputSimulator::FINGER, CentreOf(content->parent()));
  Step();
}

// Content without a UI rect moves by its local position. A short one fills the view, so a
// clamped list scrolled by the wheel stays where it rests.
TEST_F(ScrollRectTest, TheWheelScrollsAClampedListWhoseContentHasNoRect) {
  GameObject* plain = GameObject::Create("Plain", content->parent());
  scroll->content = plain;
  scroll->movementType = MovementType::Clamped;
  scroll->inertia = false;
  events.QueueScroll(CentreOf(content->parent()), {0, -120});
  Step();
  EXPECT_NEAR(plain->transform().localPosition().y, 0, 0.5f);
}

}  // namespace
}  // namespace engine
