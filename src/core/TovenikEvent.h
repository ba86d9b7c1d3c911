#pragma once

#include <string>

#include "core/CallbackList.h"

namespace engine {
class GameObject;
}

namespace Tovenik {

// The framework's event hub: pieces that must not know each other meet here. Subscribers add
// a callback and remove it by its id when they go away.
class Event {
 public:
  Event() = delete;

  // Every tap on a tappable element: the operation ("Tap"), the tapped object, and whether it
  // was interactable ("True" or "False").
  using UserAction = CallbackList<const std::string&, engine::GameObject*, const std::string&>;
  static UserAction& OnUserAction();
  // The player's data was reset; derived data must be rebuilt.
  static CallbackList<>& OnResetData();
  // The music or sound-effect switch was set.
  static CallbackList<>& OnChangedAudio();
  // The language setting changed to another language.
  static CallbackList<>& OnChangedLanguage();
};

}  // namespace Tovenik
