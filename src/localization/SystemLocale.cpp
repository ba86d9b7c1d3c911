#include "localization/SystemLocale.h"

#include <SDL2/SDL_locale.h>

#include <cstdlib>

std::string SystemLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return {};
  std::string language = locales[0].language != nullptr ? locales[0].language : "";
  SDL_free(locales);
  return language;
}
