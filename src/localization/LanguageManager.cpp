#include "localization/LanguageManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "localization/SystemLocale.h"

namespace {

struct Sources {
  std::vector<std::string> buildLanguages;
  LanguageManager::TextSource setting;
  LanguageManager::TextSource systemLanguage;
};

Sources& Installed() {
  static Sources sources;
  return sources;
}

// The language part of a locale name ("pt" of "pt_BR" or "pt-BR"), in lower case.
std::string LanguagePart(std::string_view locale) {
  std::string language(locale.substr(0, locale.find_first_of("_-.@")));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

// Japanese, Korean and Russian speakers get their own language; everyone else English.
LANGUAGE FromSystemLanguage(std::string_view locale) {
  std::string language = LanguagePart(locale);
  if (language == "ja") return LANGUAGE::日本語;
  if (language == "ko") return LANGUAGE::韓国語;
  if (language == "ru") return LANGUAGE::ロシア語;
  return LANGUAGE::英語;
}

}  // namespace

void LanguageManager::SetBuildLanguageList(std::vector<std::string> names) {
  Installed().buildLanguages = std::move(names);
}

const std::vector<std::string>& LanguageManager::BuildLanguageList() {
  return Installed().buildLanguages;
}

void LanguageManager::SetLanguageSettingSource(TextSource source) {
  Installed().setting = std::move(source);
}

void LanguageManager::SetSystemLanguageSource(TextSource source) {
  Installed().systemLanguage = std::move(source);
}

bool LanguageManager::Enabled() { return BuildLanguageList().size() >= 2; }

std::string LanguageManager::Init() {
  if (!Enabled()) return {};
  const TextSource& system = Installed().systemLanguage;
  LANGUAGE language = FromSystemLanguage(system ? system() : SystemLocale());
  std::vector<LANGUAGE> offered = AppLangList();
  if (std::find(offered.begin(), offered.end(), language) == offered.end())
    return BuildLanguageList().front();
  return std::string(LanguageName(language));
}

std::optional<LANGUAGE> LanguageManager::Convert(std::string_view langStr) {
  std::optional<LANGUAGE> language = ParseLanguageName(langStr);
  if (!language) engine::Log::Warning("LanguageManager: \"", langStr, "\" is not a language name");
  return language;
}

std::vector<LANGUAGE> LanguageManager::AppLangList() {
  std::vector<LANGUAGE> languages;
  for (const std::string& name : BuildLanguageList())
    if (std::optional<LANGUAGE> language = Convert(name)) languages.push_back(*language);
  return languages;
}

bool LanguageManager::HasCode(std::string_view code) {
  const std::vector<std::string>& names = BuildLanguageList();
  if (names.empty()) return code.empty();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return ToCode(name) == code; });
}

icu::Locale LanguageManager::GetCultureInfo() {
  std::string code = ToCode();
  if (code == "ja") return icu::Locale("ja", "JP");
  if (code == "en") return icu::Locale("en", "US");
  if (code == "ko") return icu::Locale("ko", "KR");
  return icu::Locale::getRoot();
}

std::string LanguageManager::ToCode() {
  if (!Enabled()) return "ja";
  return std::string(LanguageCode(Current()));
}

std::string LanguageManager::ToCode(std::string_view lang) {
  if (!Enabled()) return "ja";
  std::optional<LANGUAGE> language = Convert(lang);
  return language ? std::string(LanguageCode(*language)) : std::string();
}

std::string LanguageManager::CurrentName() {
  const TextSource& setting = Installed().setting;
  return setting ? setting() : std::string();
}

LANGUAGE LanguageManager::Current() {
  if (!Enabled()) return LANGUAGE::日本語;
  std::string name = CurrentName();
  const std::vector<std::string>& offered = BuildLanguageList();
  std::optional<LANGUAGE> language = ParseLanguageName(name);
  // Only an offered language has texts in this build; any other stored name (from a save of
  // another build, say) would leave every text empty, so it reads as the fallback language.
  if (language && std::find(offered.begin(), offered.end(), name) != offered.end()) return *language;
  const std::string& fallback = offered.front();
  // Nothing stored yet (the setting decides and stores on its first read) is not a fault.
  if (!name.empty()) {
    engine::Log::Warning("LanguageManager: the language setting \"", name, "\" is ",
                         language ? "not offered by this build" : "not a language", "; using ", fallback);
  }
  return ParseLanguageName(fallback).value_or(LANGUAGE::日本語);
}
