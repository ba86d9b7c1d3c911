#include "engine/platform/SystemLanguage.h"

#include <SDL2/SDL.h>

namespace engine {

std::vector<std::string> SystemLanguage::PreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return out;
  for (SDL_Locale* l = locales; l->language != nullptr; ++l) {
    std::string tag = l->language;
    if (l->country != nullptr) tag += std::string("-") + l->country;
    out.push_back(tag);
  }
  SDL_free(locales);
  return out;
}

std::string SystemLanguage::PreferredLanguage() {
  std::vector<std::string> locales = PreferredLocales();
  if (locales.empty()) return {};
  return locales.front().substr(0, locales.front().find('-'));
}

}  // namespace engine
