#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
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

// The display brings the game's audio with it (silent off screen), and a playback device that
// comes or goes reaches the audio's configuration-changed notice, while a recording device
// does not; the audio goes with the application.
TEST_F(ApplicationTest, TheDisplayStartsTheAudioAndPassesDeviceChangesOn) {
  {
    Application app(engine);
    std::string error;
    ASSERT_TRUE(app.OpenHeadless(&error, 100, 100)) << error;
    ASSERT_NE(app.audio(), nullptr);
    ASSERT_TRUE(AudioSystem::Exists());
    EXPECT_FALSE(app.audio()->usingDevice());
    std::vector<bool> notices;
    app.audio()->AddConfigurationChangedHandler([&](bool deviceWasChanged) { notices.push_back(deviceWasChanged); });
    SDL_Event e{};
    e.type = SDL_AUDIODEVICEADDED;
    e.adevice.iscapture = 1;
    app.HandleEvent(e);
    EXPECT_TRUE(notices.empty());
    e.adevice.iscapture = 0;
    app.HandleEvent(e);
    e.type = SDL_AUDIODEVICEREMOVED;
    app.HandleEvent(e);
    EXPECT_EQ(notices, (std::vector<bool>{true, true}));
  }
  EXPECT_FALSE(AudioSystem::Exists());
}

}  // namespace
}  // namespace engine
