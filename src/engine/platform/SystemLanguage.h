#pragma once

#include <string>
#include <vector>

namespace engine {

// The languages the user prefers, from the system's settings, best first.
class SystemLanguage {
 public:
  // Locale tags such as "ja-JP", "en" (language, then "-" and country when known).
  static std::vector<std::string> PreferredLocales();
  // The language code of the first preferred locale ("ja"); empty when the system says none.
  static std::string PreferredLanguage();
};

}  // namespace engine
