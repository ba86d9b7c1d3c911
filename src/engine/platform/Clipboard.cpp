#include "engine/platform/Clipboard.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

// Without SDL's video there is no system clipboard to reach; the text is kept here so that
// copy and paste still work within the game.
std::string& Fallback() {
  static std::string text;
  return text;
}

}  // namespace

DeviceResult Clipboard::SetText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Fallback() = text;
    return DeviceResult::Success();
  }
  if (SDL_SetClipboardText(text.c_str()) != 0)
    return DeviceResult::Failure(std::string("cannot set the clipboard: ") + SDL_GetError());
  return DeviceResult::Success();
}

std::string Clipboard::GetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return Fallback();
  char* text = SDL_GetClipboardText();
  std::string out = text != nullptr ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace engine
