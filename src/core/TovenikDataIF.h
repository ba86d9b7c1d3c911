#pragma once

#include <functional>
#include <memory>

namespace engine {
class AudioSource;
}

// The save-data interface over the whole player status; the data layer defines it.
class ISaveData;

namespace Tovenik {

// Services that other layers install at start and everyone reaches here, so that the layers
// below do not depend on the ones that provide them.
class DataIF {
 public:
  DataIF() = delete;

  // The save-data interface, or null until the game's default settings have installed one.
  static ISaveData* SaveData();
  static void SetSaveData(std::shared_ptr<ISaveData> saveData);

  // Returns the music source that is playing now (null when none); installed by the sound
  // layer, empty until then.
  using PlayingBGMQuery = std::function<engine::AudioSource*()>;
  static const PlayingBGMQuery& GetPlayingBGM();
  static void SetGetPlayingBGM(PlayingBGMQuery query);
};

}  // namespace Tovenik
