#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>

#include "localization/Language.h"

namespace Tovenik {

// The framework's face of the language choice; every call is LanguageManager's.
class Lang {
 public:
  // The build's language list, as names.
  static const std::vector<std::string>& List();
  static std::optional<LANGUAGE> EnumConvert(std::string_view lang);
  static icu::Locale CultureInfo();
  // The code of the current language.
  static std::string ToCode();
  static std::string ToCode(std::string_view lang);
};

}  // namespace Tovenik
