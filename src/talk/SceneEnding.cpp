#include "talk/SceneEnding.h"

#include <string>

#include "core/TovenikSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioSource.h"
#include "scene/SceneTransition.h"
#include "sound/SoundBGM.h"
#include "sound/SoundManager.h"

ENGINE_REGISTER_COMPONENT(SceneEnding);

namespace {

// The scenes loaded, leaving out the one that keeps what survives every load.
size_t LoadedScenes() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  size_t count = 0;
  for (engine::Scene* scene : scenes.LoadedScenes())
    if (scene != &scenes.PersistentScene()) ++count;
  return count;
}

}  // namespace

bool SceneEnding::IsReplay() { return LoadedScenes() > 1; }

void SceneEnding::OnEnable() {
  engine::TimelinePlayer* director = EndingDirector.Get();
  if (director == nullptr) {
    engine::Log::Error("SceneEnding: no timeline player; the ending cannot end");
    return;
  }
  engine::Ref<SceneEnding> self(this);
  listener_ = director->stopped.AddListener([self](engine::TimelinePlayer& stopped) {
    if (self) self->OnTimelineStopped(stopped);
  });
  if (engine::AudioSource* music = director->audioSource()) music->SetMute(!TovenikSettings::BGM());
  if (IsReplay()) SoundManager::ChangeBGM(SILENCE);
}

void SceneEnding::OnDisable() {
  if (engine::TimelinePlayer* director = EndingDirector.Get()) director->stopped.RemoveListener(listener_);
  listener_ = 0;
}

void SceneEnding::OnTimelineStopped(engine::TimelinePlayer& director) {
  if (&director != EndingDirector.Get()) return;
  engine::Log::Debug("SceneEnding.OnTimelineStopped ", LoadedScenes());
  if (!IsReplay()) {
    SceneTransition::LoadScene(std::string(TITLE_SCENE), engine::Color::Black(), TITLE_TRANSITION);
    return;
  }
  SceneTransition::Transit([] {
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    scenes.UnloadScene(std::string(SCENE_NAME));
    SoundManager::ChangeBGM(SoundBGM::GetNextSceneBGM(scenes.ActiveScene().name()));
  });
}
