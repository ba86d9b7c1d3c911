#include "localization/TovenikLang.h"

#include "localization/LanguageManager.h"

namespace Tovenik {

const std::vector<std::string>& Lang::List() { return LanguageManager::BuildLanguageList(); }

std::optional<LANGUAGE> Lang::EnumConvert(std::string_view lang) {
  return LanguageManager::Convert(lang);
}

icu::Locale Lang::CultureInfo() { return LanguageManager::GetCultureInfo(); }

std::string Lang::ToCode() { return LanguageManager::ToCode(); }

std::string Lang::ToCode(std::string_view lang) { return LanguageManager::ToCode(lang); }

}  // namespace Tovenik
