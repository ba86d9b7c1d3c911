#include "localization/SystemLocale.h"

#include <cstdlib>
#include <vector>

#include "engine/platform/SystemLanguage.h"

std::string SystemLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  std::vector<std::string> preferred = engine::SystemLanguage::PreferredLocales();
  return preferred.empty() ? std::string() : preferred.front();
}
