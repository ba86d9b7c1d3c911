#pragma once

#include "engine/Component.h"

// Ties the player store's writing to the engine: the write-behind check runs at the end of
// every frame, and whatever is pending is committed at once when a scene has been loaded, when
// the application is paused (a phone may kill it from there) and when it quits. The frame
// object carries one, so it lives as long as the game does.
class SettingsStoreSync : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  int frameEndHook_ = 0;
  int quitHook_ = 0;
  int sceneLoadedHandler_ = 0;
};
