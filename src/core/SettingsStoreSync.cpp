#include "core/SettingsStoreSync.h"

#include <chrono>

#include "core/SettingsStore.h"
#include "engine/Engine.h"

namespace {

// The write-behind delay is measured on the engine's real frame time rather than on the wall
// clock, so that a headless run stepped at a fixed frame time writes after as many frames as
// the delay spans, just as a window does.
SettingsStore::Clock::time_point FrameNow() {
  std::chrono::duration<double> real(engine::Engine::Current().clock().unscaledTime);
  return SettingsStore::Clock::time_point(std::chrono::duration_cast<SettingsStore::Clock::duration>(real));
}

}  // namespace

void SettingsStoreSync::Awake() {
  engine::Engine& e = engine::Engine::Current();
  frameEndHook_ = e.AddFrameEndHook([] { SettingsStore::Tick(FrameNow()); });
  quitHook_ = e.AddQuitHook([] { SettingsStore::Commit(); });
  sceneLoadedHandler_ = e.scenes().AddSceneLoadedHandler([](engine::Scene&, engine::LoadSceneMode) {
    SettingsStore::Commit();
  });
}

void SettingsStoreSync::OnDestroy() {
  engine::Engine& e = engine::Engine::Current();
  e.RemoveHook(frameEndHook_);
  e.RemoveHook(quitHook_);
  e.scenes().RemoveSceneLoadedHandler(sceneLoadedHandler_);
}

void SettingsStoreSync::OnApplicationPause(bool paused) {
  if (paused) SettingsStore::Commit();
}
