#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Quits the game from its every-frame callback once the given frame is reached, as a
// confirmed quit does.
class QuitAtFrame : public Component {
 public:
  Application* app = nullptr;
  long long frame = 0;
  void Update() override {
    if (Time::frameCount() >= frame) app->Quit();
  }
};

class ApplicationTest : public testsupport::EngineTest {};

// The frame that asks to quit still ends; no frame follows it.
TEST_F(ApplicationTest, QuittingEndsTheRunAfterTheCurrentFrame) {
  Application app(engine);
  std::string error;
  ASSERT_TRUE(app.OpenHeadless(&error, 100, 100)) << error;
  long long start = Time::frameCount();
  auto* quitter = GameObject::Create("Quitter")->AddComponent<QuitAtFrame>();
  quitter->app = &app;
  quitter->frame = start + 5;
  ASSERT_TRUE(app.RunHeadless(100, 1.0 / 60));
  EXPECT_EQ(Time::frameCount(), start + 5);
}

}  // namespace
}  // namespace engine
