#include "core/TovenikEvent.h"

namespace Tovenik {

// Each list is created on first use, so that components registered from static initialisers
// of other files may already subscribe.
Event::UserAction& Event::OnUserAction() {
  static UserAction list;
  return list;
}

CallbackList<>& Event::OnResetData() {
  static CallbackList<> list;
  return list;
}

CallbackList<>& Event::OnChangedAudio() {
  static CallbackList<> list;
  return list;
}

CallbackList<>& Event::OnChangedLanguage() {
  static CallbackList<> list;
  return list;
}

}  // namespace Tovenik
