#include "sound/SoundEffect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundTest.h"
#include "core/Utility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "sound/AnimationHelper.h"
#include "sound/AnimationMessageReceiver.h"
#include "sound/EffectController.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

class SoundEffectTest : public soundtest::ShippedSoundTest {
 protected:
  void SetUp() override {
    ShippedSoundTest::SetUp();
    manager = MakeManager();
  }

  // Lets every effect still sounding end.
  void Quiet() { Wait(1.1); }

  SoundManager* manager = nullptr;
};

TEST_F(SoundEffectTest, EventsPlayTheEffectTheSoundSheetGivesThem) {
  const struct {
    Strings event;
    const char* effect;
  } cases[] = {
      {{"Click", "CommentGroup", "FarCommentID"}, "Sound/SE/SE_Balloon.ogg"},
      {{"Click", "", "ShowResultButton"}, "Sound/SE/SE_Result.ogg"},
      {{"Click", "UI_Header", "GlobalButton記録室"}, "Sound/SE/SE_Tab.ogg"},
      {{"Click", "Dialog", "CloseButton"}, "Sound/SE/SE_Cancel.ogg"},
      {{"SE", "RankUpEffect", "SE_RankUp"}, "Sound/SE/SE_RankUp.ogg"},
      // Every other tap clicks.
      {{"Click", "Dialog", "SomeOtherButton"}, "Sound/SE/SE_Click.ogg"},
      // An effect event that no row names plays nothing.
      {{"SE", "RankUpEffect", "SE_NoSuchSound"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event[0] + "," + c.event[1] + " " + c.event[2]);
    Quiet();
    App::Utility::PlaySound(c.event);
    if (c.effect != nullptr)
      EXPECT_THAT(EffectsSounding(), ElementsAre(c.effect));
    else
      EXPECT_THAT(EffectsSounding(), IsEmpty());
  }
}

TEST_F(SoundEffectTest, EffectsOverlapAndEachPlaysAtItsOwnVolume) {
  EXPECT_TRUE(SoundManager::PlaySE("SE_Page", 0.5f));
  EXPECT_TRUE(SoundManager::PlaySE("Sound/SE/SE_Click.ogg"));
  std::vector<float> volumes;
  for (const engine::AudioVoiceInfo& voice : audio.Voices())
    if (voice.clip->name().starts_with(EFFECT_FOLDER)) volumes.push_back(voice.volume);
  EXPECT_THAT(volumes, ElementsAre(0.5f, 1.0f));
}

TEST_F(SoundEffectTest, UnknownNamesPlayNothingAndSayWhy) {
  engine::LogCapture log;
  EXPECT_FALSE(SoundManager::PlaySE("SE_NoSuchSound"));
  EXPECT_TRUE(log.Contains("SE_NoSuchSound"));
  EXPECT_TRUE(SoundManager::PlaySE(""));
  EXPECT_THAT(EffectsSounding(), IsEmpty());

  engine::GameObject::Destroy(manager->gameObject());
  Step();
  EXPECT_FALSE(SoundManager::PlaySE("SE_Click"));
}

TEST_F(SoundEffectTest, WithSoundsOffNothingPlaysAndThatCountsAsDone) {
  TovenikSettings::SetSE(false);
  EXPECT_TRUE(SoundManager::PlaySE("SE_Click"));
  EXPECT_THAT(EffectsSounding(), IsEmpty());
  EXPECT_TRUE(manager->se()->source()->mute());

  TovenikSettings::SetSE(true);
  EXPECT_TRUE(SoundManager::PlaySE("SE_Click"));
  EXPECT_FALSE(manager->se()->source()->mute());
  EXPECT_THAT(EffectsSounding(), ElementsAre("Sound/SE/SE_Click.ogg"));
}

// Records the messages an animation sends up to its object.
class MessageRecorder : public engine::Component, public AnimationMessageReceiver {
 public:
  void OnAnimationMessage(std::string_view message) override { heard.push_back(gameObject()->name() + ":" + std::string(message)); }
  static inline Strings heard;
};

TEST_F(SoundEffectTest, AnEffectsAnimationPlaysItsSoundsAndRemovesTheEffectAtItsEnd) {
  engine::GameObject* effect = engine::GameObject::Create("RankUp");
  engine::GameObject* burst = engine::GameObject::Create("Burst", effect);
  auto* controller = burst->AddComponent<EffectController>();

  controller->OnAnimationEvent({0, "PlaySound", "SE_RankUp"});
  EXPECT_THAT(EffectsSounding(), IsEmpty()) << "silent unless its scene switches the sound on";
  controller->SoundOn = true;
  controller->OnAnimationEvent({0, "PlaySound", "SE_RankUp"});
  EXPECT_THAT(EffectsSounding(), ElementsAre("Sound/SE/SE_RankUp.ogg"));

  // A weak reference, since the destroyed effect's memory is released at the end of the frame.
  engine::Ref<engine::GameObject> watched(effect);
  controller->OnAnimationEvent({1, "OnEndAnimation", ""});
  Step();
  EXPECT_FALSE(watched);
}

TEST_F(SoundEffectTest, AnimationEventsAreSentUpThroughTheParentsAsMessages) {
  MessageRecorder::heard.clear();
  engine::GameObject* scene = engine::GameObject::Create("Panel");
  scene->AddComponent<MessageRecorder>();
  engine::GameObject* effect = engine::GameObject::Create("Effect", scene);
  effect->AddComponent<MessageRecorder>();
  engine::GameObject* animated = engine::GameObject::Create("Animated", effect);
  auto* helper = animated->AddComponent<AnimationHelper>();
  animated->AddComponent<EffectController>();

  helper->OnAnimationEvent({0, "AnimationEvent", "Shown"});
  helper->OnAnimationEvent({0, "PlaySE", "Shown"});
  EXPECT_THAT(MessageRecorder::heard, ElementsAre("Effect:OnShown", "Panel:OnShown"));

  // The effect controller beside the helper answers the end of the animation.
  engine::Ref<engine::GameObject> watched(effect);
  helper->OnAnimationEvent({1, "AnimationEvent", "EndAnimation"});
  Step();
  EXPECT_FALSE(watched);
  EXPECT_TRUE(scene->IsAlive());
}

}  // namespace
