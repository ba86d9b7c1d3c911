#include "engine/platform/SystemDialog.h"

#include <SDL2/SDL.h>

namespace engine {

DeviceResult SystemDialog::ShowWarning(const std::string& title, const std::string& message) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), message.c_str(), nullptr) != 0)
    return DeviceResult::Failure(std::string("cannot show the message: ") + SDL_GetError());
  return DeviceResult::Success();
}

}  // namespace engine
